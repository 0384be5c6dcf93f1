/*
 * Plays the game in a plain loop and turns what happened into an exit status. Run loads a
 * recording if one is given, starts the session, and then takes one of four ways: a replay, the
 * autopilot alone, a fixed number of frames, or a script that calls back through the ScriptContext
 * methods. All four advance the game through RunFrames, which counts the frames and sets quit when
 * the run should end. The text in ending says why it ended, and Report prints it.
 */
#include "HeadlessRunner.h"

#include "RecordedCommands.h"
#include "RunRecorder.h"
#include "RunVersion.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/PrefStore.h"
#include "platform/engine/Screen.h"
#include "platform/engine/World.h"
#include "platform/engine/device/Application.h"
#include "platform/physics/Physics.h"

#include <charconv>
#include <cmath>
#include <iostream>

namespace app {
namespace {

// The length of a run that has no script, no autopilot and no frame limit; at 0.02 s a frame it is
// 12 s of game time.
constexpr std::uint64_t kDemoFrames = 600;

} // namespace

HeadlessRunner::HeadlessRunner(Options o) : options(std::move(o)) {}

HeadlessRunner::~HeadlessRunner() = default;

bool HeadlessRunner::Start() {
  session = std::make_unique<GameSession>(options);
  if (recording) {
    // The session refers to these same options, and FrameDuration and RunFor read them too, so the
    // recorded duration is put here before anything starts.
    options.dt = recording->frameDuration;
    session->ReplayFrom(*recording);
  }
  if (!session->Start(options.dt)) {
    return false;
  }
  engine = &session->GetEngine();
  if (recording) {
    player = std::make_unique<ReplayPlayer>(
        *engine, *recording, session->ContentVersion(), RunVersion::Build(),
        [this](const std::string& line, std::string& why) { return RecordedCommands::Run(*engine, line, why); });
  }
  return true;
}

void HeadlessRunner::CommandStarts(const ScriptCommand& command) {
  // CommandEnds makes the same test, so each BeginCommand gets its EndCommand and commands that
  // leave the game alone stay out of the recording.
  if (RunRecorder* recorder = session->Recorder();
      recorder != nullptr && RecordedCommands::ChangesTheGame(command.words[0])) {
    recorder->BeginCommand(command.text);
  }
}

void HeadlessRunner::CommandEnds(const ScriptCommand& command) {
  if (RunRecorder* recorder = session->Recorder();
      recorder != nullptr && RecordedCommands::ChangesTheGame(command.words[0])) {
    recorder->EndCommand();
  }
}

bool HeadlessRunner::StartUpFailed() {
  const auto& failures = session->StartUpFailures();
  if (failures.empty()) {
    return false;
  }
  // RunFrames asks before and after each frame, so the failures are printed the first time only;
  // later calls just return true.
  if (!startUpFailed) {
    startUpFailed = true;
    quit = true;
    ending = "a component failed to start";
    for (const std::string& line : failures) {
      std::cerr << "commando: the game cannot go on: " << line << '\n';
    }
  }
  return true;
}

// False means only that the frame limit was reached. A quit, a failed start-up or the end of a
// replay returns true with quit set, so callers that loop must test quit as well.
bool HeadlessRunner::RunFrames(std::uint64_t count) {
  for (std::uint64_t i = 0; i < count && !quit; ++i) {
    if (StartUpFailed()) {
      return true; // the run ends here, with the failure named and a non-zero status
    }
    // Zero means no limit. With a limit of 10, ten frames run and the request for an eleventh
    // returns false.
    if (options.maxFrames != 0 && frames >= options.maxFrames) {
      ending = "frame limit";
      return false;
    }
    double dt = options.dt;
    {
      // What moved is taken in before anything between frames may ask (see SyncMoved).
      engine::Engine::Use current(*engine);
      physics::Physics::SyncMoved();
    }
    if (player) {
      // Tested before the step, so the call after the last recorded frame plays nothing and just
      // sets quit.
      if (player->Done() || player->Diverged()) {
        quit = true;
        return true;
      }
      // A replay takes each frame's duration from the recording, and the autopilot is left out so
      // that it adds no input of its own.
      dt = player->BeforeFrame();
    } else {
      autopilot.BeforeFrame(dt);
    }
    RunRecorder* recorder = session->Recorder();
    if (recorder != nullptr) {
      recorder->BeforeFrame(dt, engine::Screen::Width(), engine::Screen::Height());
    }
    engine->Step(dt);
    session->AfterFrame(dt);
    ++frames;
    if (recorder != nullptr) {
      recorder->AfterFrame();
    }
    if (player && !player->AfterFrame()) {
      quit = true;
      ending = "the replay diverged";
      return true;
    }
    // Asked again because the step itself may have started components; the failure then ends the
    // run on this frame.
    if (StartUpFailed()) {
      return true;
    }
    if (engine::Application::QuitRequested()) {
      quit = true;
      ending = "quit by the game";
    }
  }
  return true;
}

bool HeadlessRunner::RunFor(double seconds) {
  return RunFrames(FramesFor(seconds, options.dt));
}

// The result is always false, so a command can return it directly. It also replaces the "frame
// limit" ending when a command fails for that reason.
bool HeadlessRunner::Fail(const ScriptCommand& command, const std::string& why) {
  ending = "failed at script line " + std::to_string(command.line);
  std::cerr << "script line " << command.line << ": " << Printable(command.text) << ": " << Printable(why) << '\n';
  return false;
}

bool HeadlessRunner::SaveFrame(const std::string& /*file*/, std::string& why) {
  why = "a headless run draws no frame";
  return false;
}

void HeadlessRunner::Quit() {
  quit = true;
  ending = "quit";
}

bool HeadlessRunner::SavesFailed() const {
  const engine::PrefStore& store = engine::Prefs();
  // The count covers refusals during the run even if the values were saved later, so such a run
  // still ends with a failure status.
  if (store.RefusedWrites() == 0) {
    return false;
  }
  std::cerr << "commando: progress could not be saved: " << store.RefusedWrites() << " writes to "
            << store.File().string() << " were refused ("
            << store.SaveTrouble().value_or("saved later, when the disk took writes again") << ")\n";
  return true;
}

void HeadlessRunner::Report() const {
  std::cout << "commando: " << ending << " after " << frames << " frames, " << engine->clock.gameTime
            << " s of game time, in scene " << engine->scenes.ActiveIndex() << " (" << engine->scenes.ActiveName()
            << ")\n";
}

int HeadlessRunner::Replay() {
  while (!quit && RunFrames(1)) {
  }
  Report();
  if (player->Diverged()) {
    std::cout << player->Report();
    return 1;
  }
  std::cout << "commando: replay: " << player->FramesPlayed() << " frames played as recorded; the mission "
            << (player->Won() ? "was won" : "was not won") << " (recorded: " << recording->outcome << ")\n";
  return 0;
}

int HeadlessRunner::Run() {
  if (!options.logFile.empty()) {
    // Done before the session starts, so the start-up is logged to the file too; standard error is
    // turned off only once the file is open.
    if (!engine::Log::ToFile(options.logFile)) {
      std::cerr << "commando: cannot write the log to " << options.logFile << '\n';
      return 1;
    }
    engine::Log::ToStandardError(false);
  }
  if (!options.replayFile.empty()) {
    std::string why;
    recording = Recording::Load(options.replayFile, why);
    if (!recording) {
      std::cerr << "commando: --replay: " << why << '\n';
      return 2;
    }
  }
  if (!Start()) {
    return session->StartStatus();
  }
  if (!options.screenshot.empty()) {
    std::cerr << "commando: --screenshot is for the window; a headless run draws no frame and saves none\n";
  }
  // Loading the first scene may already have failed a start-up hook, so this is asked before any
  // frame runs.
  if (StartUpFailed()) {
    Report();
    return 1;
  }
  if (player) {
    return Replay();
  }
  autopilot.SetOn(options.autopilot);
  if (options.script.empty() && options.autopilot) {
    // The autopilot plays until it has pressed the end-of-mission control and the
    // next scene has come, or the frame limit.
    while (!quit && RunFrames(1)) {
      // Both are needed: an outcome alone may come while the mission's scene is still up.
      if (!autopilot.Outcome().empty() && engine->scenes.ActiveIndex() != options.scene) {
        ending = "the mission is " + autopilot.Outcome();
        break;
      }
    }
    Report();
    if (!autopilot.Outcome().empty()) {
      std::cout << "commando: autopilot: mission " << autopilot.Outcome() << " at " << autopilot.OutcomeGameTime()
                << " s of game time\n";
    }
    if (!session->SaveRecording(autopilot.Outcome())) {
      return 1;
    }
    // Status 3 covers a lost mission and also a run that stopped before any outcome.
    return autopilot.Outcome() == "won" ? 0 : 3;
  }
  if (options.script.empty()) {
    if (options.maxFrames == 0) {
      options.maxFrames = kDemoFrames;
    }
    // The count equals the limit, so the loop finishes before the limit test can fail and the
    // ending stays "end of run".
    RunFrames(options.maxFrames);
    Report();
    // Saved into a variable first, so that a failure in the tests below cannot skip writing the
    // recording.
    const bool saved = session->SaveRecording(autopilot.Outcome());
    return startUpFailed || SavesFailed() || !saved ? 1 : 0;
  }
  const int status = RunScript(*this, options.script, ending);
  Report();
  // A failing status from the script is kept; the later checks only turn a 0 into 1. The call
  // stands first in the test so the recording is written even when the script failed.
  if (!session->SaveRecording(autopilot.Outcome()) && status == 0) {
    return 1;
  }
  if (startUpFailed && status == 0) {
    return 1;
  }
  return SavesFailed() && status == 0 ? 1 : status;
}

} // namespace app
