/*
 * Turns what happens around each frame into events and checksums on up to two tracks, the whole
 * run's and the current scene's. Between frames, Fed, BeginCommand and BeforeFrame append events
 * for the coming frame; AfterFrame appends that frame's checksum and, at intervals, its object
 * states. The inFrame flag and the suspended count keep out input that a replay brings about by
 * itself. A scene load prepares a new cut in OnSceneUnloaded and puts it in place of the old
 * scene's track in OnSceneChanged.
 */
#include "RunRecorder.h"

#include "game/mission/GameManager.h"
#include "game/player/ButtonController.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"
#include "platform/engine/PrefStore.h"
#include "platform/engine/Screen.h"
#include "platform/touch/TouchInput.h"

namespace app {
namespace {

bool AimFlag() {
  const game::ButtonController* buttons = game::ButtonController::Instance.Get();
  return buttons != nullptr && buttons->isAiming;
}

bool AutoRunFlag() {
  const game::ButtonController* buttons = game::ButtonController::Instance.Get();
  return buttons != nullptr && buttons->isAutoRunning;
}

} // namespace

// Takes fixedDuration from the header member, which is declared and so initialized before it; the
// parameter has been moved from by then.
RunRecorder::RunRecorder(engine::Engine& e, Recording h, bool wholeRun)
    : engine(e), header(std::move(h)), fixedDuration(header.frameDuration) {
  engine::Engine::Use current(engine);
  screenWidth = header.screenWidth;
  screenHeight = header.screenHeight;
  if (wholeRun) {
    whole = Track{header, engine.clock.frame, {}, false};
  }
  engine.Service<engine::Input>().Listen(this);
  engine.Service<touch::TouchInput>().Listen(this);
  engine.AddSystem(*this);
}

// Takes back the pointers to this object that the constructor handed out; a service that is
// already gone is passed over.
RunRecorder::~RunRecorder() {
  if (auto* input = engine.FindService<engine::Input>()) {
    input->Listen(nullptr);
  }
  if (auto* touch = engine.FindService<touch::TouchInput>()) {
    touch->Listen(nullptr);
  }
  engine.RemoveSystem(*this);
}

void RunRecorder::AddTo(Track& track, RecordedEvent event) {
  if (track.overflowed) {
    return;
  }
  // Input given between frames belongs to the next one: with base 100 and the clock at 100, the
  // event gets frame 1.
  event.frame = engine.clock.frame + 1 - track.base;
  track.recording.events.push_back(std::move(event));
}

void RunRecorder::Add(RecordedEvent event) {
  if (whole) {
    AddTo(*whole, event);
  }
  if (scene) {
    AddTo(*scene, std::move(event));
  }
}

void RunRecorder::Fed(const engine::InputFeed& feed) {
  // What the game's own code presses during its frames comes again by itself.
  if (inFrame || suspended > 0) {
    return;
  }
  RecordedEvent e;
  e.kind = RecordedEvent::Feed;
  e.feed = feed;
  Add(std::move(e));
}

void RunRecorder::BeginCommand(const std::string& text) {
  // Counts nesting, so a command started inside another is not recorded: replaying the outer one
  // runs it again.
  if (suspended++ == 0) {
    RecordedEvent e;
    e.kind = RecordedEvent::Command;
    e.command = text;
    Add(std::move(e));
  }
}

void RunRecorder::EndCommand() {
  if (suspended > 0) {
    --suspended;
  }
}

// Call it after the frame's outside input and right before the engine runs: from its end until
// AfterFrame, Fed drops what it hears.
void RunRecorder::BeforeFrame(double realDuration, int width, int height) {
  engine::Engine::Use current(engine);
  // The aim and auto-run flags are the inputs the autopilot holds in the game's own state.
  if (const bool aim = AimFlag(); aim != aimAfterFrame) {
    RecordedEvent e;
    e.kind = RecordedEvent::Aim;
    e.aim = aim;
    Add(std::move(e));
  }
  if (const bool run = AutoRunFlag(); run != autoRunAfterFrame) {
    RecordedEvent e;
    e.kind = RecordedEvent::AutoRun;
    e.aim = run;
    Add(std::move(e));
  }
  // Recorded for each frame that differs from the fixed duration, as the replay falls back to that
  // duration every frame. The screen's size persists, so below only a change is recorded.
  if (realDuration != fixedDuration) {
    RecordedEvent e;
    e.kind = RecordedEvent::Duration;
    e.duration = realDuration;
    Add(std::move(e));
  }
  if (width != screenWidth || height != screenHeight) {
    screenWidth = width;
    screenHeight = height;
    RecordedEvent e;
    e.kind = RecordedEvent::ScreenSize;
    e.width = width;
    e.height = height;
    Add(std::move(e));
  }
  inFrame = true;
}

void RunRecorder::FrameDone(Track& track, std::uint32_t sum, const std::vector<WorldState::Entry>* entries,
                            const std::vector<std::string>* names) {
  if (track.overflowed) {
    return;
  }
  Recording& r = track.recording;
  const std::uint64_t frame = engine.clock.frame - track.base;
  // Keeps sums[i] the checksum of frame i + 1. For a cut made with the clock at 100, a frame
  // ending at 100 gives 0 and is skipped; the one ending at 101 gives 1 and is the first kept.
  if (frame != r.sums.size() + 1) {
    return; // a frame the track did not see begin (it began inside it)
  }
  r.sums.push_back(sum);
  if (entries != nullptr) {
    RecordedObjects states{frame, {}};
    for (std::size_t i = 0; i < entries->size(); ++i) {
      const std::string& name = (*names)[i];
      // A new name gets the next free index, which is the slot it is then pushed to; a known name
      // keeps its old one.
      auto [it, added] = track.names.emplace(name, static_cast<std::uint32_t>(r.names.size()));
      if (added) {
        r.names.push_back(name);
      }
      states.objects.emplace_back(it->second, (*entries)[i].hash);
    }
    r.states.push_back(std::move(states));
  }
  // The limit holds for the scene's track alone; the whole run's grows without one. The flag makes
  // later calls return early, so the emptied track stays empty.
  if (scene && &track == &*scene && r.sums.size() >= kSceneFrames) {
    track.overflowed = true;
    r.events.clear();
    r.sums.clear();
    r.states.clear();
  }
}

void RunRecorder::AfterFrame() {
  inFrame = false;
  engine::Engine::Use current(engine);
  aimAfterFrame = AimFlag();
  autoRunAfterFrame = AutoRunFlag();
  won = won || game::GameManager::isWin.Get();
  const std::vector<WorldState::Entry> entries = WorldState::Take(engine);
  const std::uint32_t sum = WorldState::Sum(entries);
  // Counts on the engine's clock, not the track's: a scene cut at frame 100 has states at its own
  // frames 20, 50 and so on.
  const bool states = engine.clock.frame % kStateEvery == 0;
  const std::vector<std::string> names = states ? WorldState::Names(entries) : std::vector<std::string>{};
  if (whole) {
    FrameDone(*whole, sum, states ? &entries : nullptr, &names);
  }
  if (scene) {
    FrameDone(*scene, sum, states ? &entries : nullptr, &names);
  }
}

void RunRecorder::OnSceneUnloaded() {
  // The old scene is gone and the new one's hooks have not run: a fresh engine that
  // starts from this store, clock and random source and loads the scene is here too.
  Track cut;
  cut.recording = header;
  cut.recording.prefs = engine::Prefs().Values();
  cut.recording.screenWidth = screenWidth;
  cut.recording.screenHeight = screenHeight;
  RecordedStart start;
  start.frame = engine.clock.frame;
  start.gameTime = engine.clock.gameTime;
  start.realTime = engine.clock.realTime;
  start.scale = engine.clock.scale;
  start.fixedDelta = engine.clock.fixedDelta;
  start.fixedAccumulator = engine.clock.fixedAccumulator;
  start.random = engine.random.State();
  cut.recording.start = start;
  cut.base = engine.clock.frame;
  // Held apart from the current scene's track, which stays in use until OnSceneChanged.
  loading = std::move(cut);
}

void RunRecorder::OnSceneChanged() {
  if (!loading) {
    return;
  }
  loading->recording.scene = engine.scenes.ActiveIndex();
  scene = std::move(loading);
  // A moved-from optional still holds a value; without the reset, a scene change with no unload
  // before it would pass for a new cut.
  loading.reset();
}

Recording RunRecorder::Finished(const Track& track) const {
  Recording r = track.recording;
  // A win seen in the world outranks the outcome set from outside, of which only "lost" is let
  // through.
  r.outcome = won ? "won" : (seenOutcome == "lost" ? "lost" : "none");
  return r;
}

std::optional<Recording> RunRecorder::WholeRun() const {
  if (!whole) {
    return std::nullopt;
  }
  return Finished(*whole);
}

std::optional<Recording> RunRecorder::CurrentScene(std::string& why) const {
  if (!scene) {
    why = "no scene has been loaded since the recorder started";
    return std::nullopt;
  }
  if (scene->overflowed) {
    why = "this scene has run for more than " + std::to_string(kSceneFrames / 3600) +
          " minutes of frames, longer than a recording keeps";
    return std::nullopt;
  }
  return Finished(*scene);
}

} // namespace app
