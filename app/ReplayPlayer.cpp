/*
 * Drives a replay one frame at a time: the caller runs BeforeFrame, the engine's frame, then
 * AfterFrame, until AfterFrame gives false or Done holds. The frame counter starts at 1 with the
 * first BeforeFrame and ties both halves to the recording, whose events and states are walked by
 * two cursors that move forward only. A checksum mismatch is first noted and reported later, when
 * object states are at hand to name an object; a failed command is reported at once. A filled
 * report is also the stop flag.
 */
#include "ReplayPlayer.h"

#include "game/mission/GameManager.h"
#include "game/player/ButtonController.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"
#include "platform/engine/Screen.h"
#include "platform/touch/TouchInput.h"

#include <cstdio>
#include <map>

namespace app {
namespace {

// Sends one recorded input to the service that takes it: pointers, keys and text to Input, named
// buttons and axes to TouchInput, the same two services that RunRecorder listens to.
void Feed(engine::Engine& engine, const engine::InputFeed& f) {
  auto& input = engine.Service<engine::Input>();
  auto& touch = engine.Service<touch::TouchInput>();
  switch (f.kind) {
  case engine::InputFeed::PointerDown:
    input.PressPointer(f.id, f.position, f.device);
    break;
  case engine::InputFeed::PointerMove:
    input.MovePointer(f.id, f.position);
    break;
  case engine::InputFeed::PointerUp:
    input.ReleasePointer(f.id, f.position);
    break;
  case engine::InputFeed::KeyDown:
    input.PressKey(f.name);
    break;
  case engine::InputFeed::KeyUp:
    input.ReleaseKey(f.name);
    break;
  case engine::InputFeed::Text:
    input.TypeText(f.name);
    break;
  case engine::InputFeed::ButtonDown:
    touch.SetButtonDown(f.name);
    break;
  case engine::InputFeed::ButtonUp:
    touch.SetButtonUp(f.name);
    break;
  case engine::InputFeed::ButtonTap:
    touch.TapButton(f.name);
    break;
  case engine::InputFeed::Axis:
    touch.SetAxis(f.name, f.value);
    break;
  }
}

} // namespace

// Keeps references to the engine and the recording, so both must outlive the player.
ReplayPlayer::ReplayPlayer(engine::Engine& e, const Recording& r, std::string c, std::string b,
                           std::function<bool(const std::string&, std::string&)> run)
    : engine(e), recording(r), content(std::move(c)), build(std::move(b)), runCommand(std::move(run)) {}

double ReplayPlayer::BeforeFrame() {
  // The button controller's Instance and Screen::SetSize are given no engine below; this scope
  // makes ours the current one for them.
  engine::Engine::Use current(engine);
  ++frame;
  // Starts from the fixed duration on every call, so a Duration event holds for its own frame
  // only.
  double duration = recording.frameDuration;
  // Takes events whose frame equals the counter and stops at the first later one: with events at
  // frames 1, 1 and 3, frame 1 feeds two, frame 2 none and frame 3 the last. Events must therefore
  // be in ascending frame order; one numbered below the counter would hold back all that follow
  // it.
  for (; nextEvent < recording.events.size() && recording.events[nextEvent].frame == frame; ++nextEvent) {
    const RecordedEvent& e = recording.events[nextEvent];
    switch (e.kind) {
    case RecordedEvent::Feed:
      Feed(engine, e.feed);
      break;
    case RecordedEvent::Aim:
      if (game::ButtonController* buttons = game::ButtonController::Instance.Get()) {
        buttons->isAiming = e.aim;
      }
      break;
    case RecordedEvent::AutoRun:
      if (game::ButtonController* buttons = game::ButtonController::Instance.Get()) {
        buttons->isAutoRunning = e.aim;
      }
      break;
    case RecordedEvent::Command: {
      std::string why;
      // A failure fills the report but does not leave the loop: the frame's other events are still
      // fed, and the next AfterFrame ends the replay.
      if (!runCommand(e.command, why)) {
        Diverge("the recorded command '" + e.command + "' failed in the replay: " + why);
      }
      break;
    }
    case RecordedEvent::Duration:
      duration = e.duration;
      break;
    case RecordedEvent::ScreenSize:
      engine::Screen::SetSize(e.width, e.height);
      break;
    }
  }
  return duration;
}

std::string ReplayPlayer::Versions() const {
  std::string text;
  if (recording.content != content) {
    text += "recorded with content " + recording.content + ", this is content " + content +
            ": the content changed since the recording was made, so the replay goes another way; if the change "
            "was meant, record it again (scripts/record-wins for the campaign's wins)\n";
  } else {
    text += "the content is the one it was recorded with (" + content + ")\n";
  }
  if (recording.build != build) {
    text += "recorded with build " + recording.build + ", this is build " + build + "\n";
  } else {
    text += "the build is the one it was recorded with: the same program on the same inputs went another way "
            "(a fault of the game's determinism)\n";
  }
  return text;
}

void ReplayPlayer::Diverge(const std::string& why) {
  // The first reason wins, since later failures may only follow from it.
  if (report.empty()) {
    char at[96];
    std::snprintf(at, sizeof at, "frame %llu (%.3f s of game time)", static_cast<unsigned long long>(frame),
                  engine.clock.gameTime);
    report = "replay: diverged at " + std::string(at) + ": " + why + "\n" + Versions();
  }
}

// Builds the report from the frame where the checksum first differed, while the objects compared
// are those of the current frame, which may be later.
void ReplayPlayer::NameObject(const std::vector<WorldState::Entry>& entries, const RecordedObjects* states) {
  char at[96];
  std::snprintf(at, sizeof at, "frame %llu (%.3f s of game time)", static_cast<unsigned long long>(divergedAt),
                divergedAtTime);
  std::string text = "replay: diverged at " + std::string(at) + ": the world's checksum differs from the recording's\n";
  if (states == nullptr) {
    text += "replay: the recording keeps no object states after that frame to name the object by\n";
  } else {
    const std::vector<std::string> names = WorldState::Names(entries);
    // Keyed by name because the recorded indexes point into the recording's own name table and say
    // nothing about positions in the replay's entries.
    std::map<std::string, std::uint32_t> recorded;
    for (const auto& [index, hash] : states->objects) {
      recorded[recording.names[index]] = hash;
    }
    std::string first;
    for (std::size_t i = 0; i < entries.size() && first.empty(); ++i) {
      const auto it = recorded.find(names[i]);
      if (it == recorded.end()) {
        first = names[i] + " is in the replay but not in the recording (now " +
                WorldState::Describe(entries[i], engine) + ")";
      } else if (it->second != entries[i].hash) {
        first = names[i] + " (now " + WorldState::Describe(entries[i], engine) + ")";
      }
    }
    if (first.empty()) {
      // Reached when every object of the replay matched its recorded hash, so what is left to look
      // for is a recorded object that the replay lacks.
      for (const auto& [index, hash] : states->objects) {
        bool present = false;
        for (const std::string& n : names) {
          present = present || n == recording.names[index];
        }
        if (!present) {
          first = recording.names[index] + " is in the recording but not in the replay";
          break;
        }
      }
    }
    text += "replay: the first object whose state differs, at frame " + std::to_string(states->frame) + ": " +
            (first.empty() ? std::string("none of the objects (the difference is in their order)") : first) + "\n";
  }
  report = text + Versions();
}

bool ReplayPlayer::AfterFrame() {
  if (!report.empty()) {
    return false;
  }
  engine::Engine::Use current(engine);
  won = won || game::GameManager::isWin.Get();
  const std::vector<WorldState::Entry> entries = WorldState::Take(engine);
  // Only the first mismatch is kept. The index is frame - 1 because sums[0] belongs to frame 1, so
  // no frame may be played past Frames().
  if (divergedAt == 0 && WorldState::Sum(entries) != recording.sums[frame - 1]) {
    divergedAt = frame;
    divergedAtTime = engine.clock.gameTime;
  }
  while (nextState < recording.states.size() && recording.states[nextState].frame < frame) {
    ++nextState;
  }
  if (divergedAt == 0) {
    return true;
  }
  const RecordedObjects* states = nextState < recording.states.size() && recording.states[nextState].frame == frame
                                      ? &recording.states[nextState]
                                      : nullptr;
  // Plays on after a mismatch until states can be compared: with states at frames 30 and 60 and a
  // mismatch at 41, the report comes at 60. It comes sooner, without an object's name, when no
  // later states remain or the recording ends.
  if (states != nullptr || nextState >= recording.states.size() || Done()) {
    NameObject(entries, states);
    return false;
  }
  return true;
}

} // namespace app
