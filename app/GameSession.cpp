#include "GameSession.h"

#include "PrefCheck.h"
#include "PrefText.h"

#include "game/settings/FirstRunDefaults.h"
#include "platform/desktop/SystemMemory.h"
#include "platform/engine/Engine.h"
#include "platform/engine/FrameProfile.h"
#include "platform/engine/PrefStore.h"
#include "platform/services/AnalyticsClient.h"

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
  engine.reset();
  engine::UsePrefs(nullptr);
}

engine::FrameProfile& GameSession::Profile() {
  if (!profile) {
    profile = std::make_unique<engine::FrameProfile>();
    engine->SetProfile(profile.get());
  }
  return *profile;
}

bool GameSession::Start(double frameDuration) {
  const std::filesystem::path dataDir = engine::DataDirectory(options.dataDir);
  prefs = engine::PrefStore::Open(dataDir / "prefs.sqlite3");
  engine::UsePrefs(prefs.get());
  const std::filesystem::path contentRoot = options.contentDir.empty() ? DefaultContent() : options.contentDir;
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
  e.frameDuration = frameDuration;
  e.seed = options.seed;
  e.cacheDir = dataDir / "cache";
  e.systemMemoryMB = desktop::SystemMemory::TotalMB(); // the system knows it without a window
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
  for (const auto& [key, text] : options.prefs) {
    SavePrefText(*prefs, key, text);
  }
  // The analytics client keeps its events beside the saves.
  engine->Service<services::AnalyticsClient>().Open(dataDir / "analytics.sqlite3");
  try {
    engine->scenes.ReadBuildList();
  } catch (const std::exception& ex) {
    std::cerr << "commando: " << ex.what() << '\n';
    return false;
  }
  if (options.scene >= engine->scenes.SceneCount()) {
    std::cerr << "commando: there is no scene " << options.scene << " (the build list has "
              << engine->scenes.SceneCount() << ")\n";
    status = 2;
    return false;
  }
  if (!engine->scenes.LoadNow(options.scene)) {
    std::cerr << "commando: scene " << options.scene << " could not be loaded (see the log)\n";
    return false;
  }
  return true;
}

void GameSession::AfterFrame(double seconds) {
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

const std::vector<std::string>& GameSession::StartUpFailures() const {
  static const std::vector<std::string> none;
  return engine ? engine->context.StartUpFailures() : none;
}

} // namespace app
