/*
 * Brings a run up to its first loaded scene, then looks after its save store and its recording.
 * Start works in a fixed order: the store, the checks of the given settings, the engine, the
 * settings and services, the replay's state or a recorder, and the scene last, so that the scene
 * finds all of it in place. A step that is refused prints its reason and returns false, with the
 * status left at 1 or set to 2. The session keeps a reference to the caller's options, which must
 * outlive it.
 */
#include "GameSession.h"

#include "PrefCheck.h"
#include "PrefText.h"
#include "Recording.h"
#include "RunRecorder.h"
#include "RunVersion.h"

#include "game/settings/FirstRunDefaults.h"
#include "platform/desktop/SystemMemory.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FrameProfile.h"
#include "platform/engine/PrefStore.h"
#include "platform/engine/Screen.h"
#include "platform/engine/device/SystemInfo.h"
#include "platform/services/AnalyticsClient.h"
#include "platform/touch/TouchInput.h"

#include <iostream>

namespace app {
namespace {

// The scene that writes the first-run settings itself.
constexpr int kSplashScene = 0;

std::filesystem::path DefaultContent() {
#ifdef COMMANDO_CONTENT_DIR
  return COMMANDO_CONTENT_DIR;
#else
  return "content";
#endif
}

} // namespace

GameSession::GameSession(const Options& options) : options(options) {}

GameSession::~GameSession() {
  // The recorder was built on the engine, so it goes first. The engine goes while the store and
  // the profile it was handed still exist; those two die with the members after this body, so the
  // global store pointer is cleared before it could dangle.
  recorder.reset();
  engine.reset();
  engine::UsePrefs(nullptr);
}

engine::FrameProfile& GameSession::Profile() {
  // Made on first use, and the same one is returned afterwards. The engine gets a bare pointer
  // while the session keeps ownership, so the engine must exist before this is called.
  if (!profile) {
    profile = std::make_unique<engine::FrameProfile>();
    engine->SetProfile(profile.get());
  }
  return *profile;
}

bool GameSession::Start(double frameDuration) {
  const std::filesystem::path dataDir = engine::DataDirectory(options.dataDir);
  // A replay starts from its recording's settings, in a store of its own that keeps
  // nothing: the player's saves are not touched.
  prefs = replay != nullptr ? engine::PrefStore::InMemory() : engine::PrefStore::Open(dataDir / "prefs.sqlite3");
  engine::UsePrefs(prefs.get());
  if (replay != nullptr) {
    for (const auto& [key, value] : replay->prefs) {
      // A recorded value is either a 32-bit integer or a string; std::get would throw on any other
      // type.
      if (const auto* i = std::get_if<std::int32_t>(&value)) {
        prefs->SetInt(key, *i);
      } else {
        prefs->SetString(key, std::get<std::string>(value));
      }
    }
  }
  contentRoot = options.contentDir.empty() ? DefaultContent() : options.contentDir;
  // Every value is checked, against its key and the content, before any is saved.
  for (const auto& [key, text] : options.prefs) {
    if (key.empty()) {
      std::cerr << "commando: --pref: the key may not be empty\n";
      status = 2;
      return false;
    }
    if (!ParsePref(key, text, prefs->Find(key))) {
      std::cerr << "commando: --pref: '" << text << "' is not a value " << key << " can hold\n";
      status = 2;
      return false;
    }
    if (const auto refusal = RefuseForContent(key, text, contentRoot)) {
      std::cerr << "commando: --pref: " << *refusal << '\n';
      status = 2;
      return false;
    }
  }

  engine::EngineOptions e;
  e.contentRoot = contentRoot;
  // A replay must step and draw random numbers as the recorded run did, so its frame duration and
  // seed replace the caller's.
  e.frameDuration = replay != nullptr ? replay->frameDuration : frameDuration;
  e.seed = replay != nullptr ? replay->seed : options.seed;
  e.cacheDir = dataDir / "cache";
  e.systemMemoryMB = desktop::SystemMemory::TotalMB(); // the system knows it without a window
  // Zero means the recording names no memory size; the machine's own then stands.
  if (replay != nullptr && replay->systemMemoryMB > 0) {
    e.systemMemoryMB = replay->systemMemoryMB;
  }
  engine = std::make_unique<engine::Engine>(e);
  if (!options.profileFile.empty()) {
    if (!Profile().Open(options.profileFile)) {
      std::cerr << "commando: cannot write the profile to " << options.profileFile << '\n';
      return false;
    }
  }
  options.device.Apply();
  // A store that never had the first-run settings gets them whatever scene the run starts
  // in, as the splash would have written them (the splash writes them itself, after the
  // values given here); the values given here come after them.
  if (options.scene != kSplashScene) {
    game::FirstRunDefaults::WriteIfFirstRun(*prefs);
  }
  // The same list that was checked above, now written over any first-run defaults.
  for (const auto& [key, text] : options.prefs) {
    SavePrefText(*prefs, key, text);
  }
  // The player's controls, as the settings page saved them.
  engine->Service<touch::TouchInput>().SetActions(touch::ActionBindings::Load(*prefs));
  // The analytics client keeps its events beside the saves.
  engine->Service<services::AnalyticsClient>().Open(dataDir / "analytics.sqlite3");
  try {
    engine->scenes.ReadBuildList();
  } catch (const std::exception& ex) {
    std::cerr << "commando: " << ex.what() << '\n';
    return false;
  }
  const int scene = replay != nullptr ? replay->scene : options.scene;
  // Scenes are numbered from 0, so with a build list of 5 the last valid number is 4 and 5 is
  // refused.
  if (scene >= engine->scenes.SceneCount()) {
    std::cerr << "commando: there is no scene " << scene << " (the build list has " << engine->scenes.SceneCount()
              << ")\n";
    status = 2;
    return false;
  }
  if (replay != nullptr) {
    // The static calls below take no engine, so this guard names the one they act on until the
    // block ends.
    engine::Engine::Use current(*engine);
    if (replay->graphicsMemoryMB > 0) {
      engine::SystemInfo::SetGraphicsMemorySize(replay->graphicsMemoryMB);
    }
    engine::Screen::SetSize(replay->screenWidth, replay->screenHeight);
    if (const auto& start = replay->start) {
      // A scene's recording: the clock and the random source as they were when it loaded.
      engine->clock.frame = start->frame;
      engine->clock.gameTime = start->gameTime;
      engine->clock.realTime = start->realTime;
      engine->clock.scale = start->scale;
      engine->clock.fixedDelta = start->fixedDelta;
      engine->clock.fixedAccumulator = start->fixedAccumulator;
      if (!engine->random.SetState(start->random)) {
        std::cerr << "commando: the recording's random state is damaged\n";
        status = 2;
        return false;
      }
    }
  } else if (!options.recordFile.empty() || keepScenes) {
    engine::Engine::Use current(*engine);
    // The header is filled after the defaults and the given settings are stored and before the
    // scene loads, so it holds the state a replay has to start from.
    Recording header;
    header.seed = options.seed;
    header.frameDuration = frameDuration;
    header.scene = scene;
    header.screenWidth = engine::Screen::Width();
    header.screenHeight = engine::Screen::Height();
    header.content = ContentVersion();
    header.contentPath = std::filesystem::absolute(contentRoot).lexically_normal().string();
    header.build = RunVersion::Build();
    header.systemMemoryMB = engine::SystemInfo::SystemMemorySize();
    header.graphicsMemoryMB = engine::SystemInfo::GraphicsMemorySize();
    header.autopilot = options.autopilot;
    header.prefs = prefs->Values();
    // The last argument is true only with a --record file; with kept scenes alone it is false.
    recorder = std::make_unique<RunRecorder>(*engine, std::move(header), !options.recordFile.empty());
  }
  if (!engine->scenes.LoadNow(scene)) {
    std::cerr << "commando: scene " << scene << " could not be loaded (see the log)\n";
    return false;
  }
  return true;
}

void GameSession::AfterFrame(double seconds) {
  // The wait counts only while there is trouble and starts again from zero once it clears. With
  // frames of 0.5 s the store is tried again on the fourth frame, when the sum reaches 2.0, and
  // then every fourth frame while the trouble lasts.
  if (!prefs || !prefs->SaveTrouble()) {
    sinceRetry = 0.0;
    return;
  }
  sinceRetry += seconds;
  if (sinceRetry >= kSaveRetrySeconds) {
    sinceRetry = 0.0;
    prefs->RetryUnsaved();
  }
}

std::string GameSession::ContentVersion() const {
  // Worked out once and kept; an empty string means not yet. It reads contentRoot, which Start
  // sets, so it is of use only from then on.
  if (contentVersion.empty()) {
    contentVersion = RunVersion::Content(contentRoot);
  }
  return contentVersion;
}

bool GameSession::SaveRecording(const std::string& outcome) {
  // Having nothing to write counts as success, also when a recorder exists just to keep scenes.
  if (recorder == nullptr || options.recordFile.empty()) {
    return true;
  }
  // The outcome is set before WholeRun hands over the recording that is saved.
  recorder->SetOutcome(outcome);
  auto recording = recorder->WholeRun();
  std::string why;
  if (!recording || !recording->Save(options.recordFile, why)) {
    std::cerr << "commando: the recording was not saved: " << why << '\n';
    return false;
  }
  std::cout << "commando: recorded " << recording->Frames() << " frames to " << options.recordFile.string() << '\n';
  return true;
}

const std::vector<std::string>& GameSession::StartUpFailures() const {
  // The result is a reference, so the case without an engine needs an empty list that outlives the
  // call.
  static const std::vector<std::string> none;
  return engine ? engine->context.StartUpFailures() : none;
}

} // namespace app
