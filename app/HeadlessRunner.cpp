#include "HeadlessRunner.h"

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/PrefStore.h"
#include "platform/engine/World.h"
#include "platform/engine/device/Application.h"

#include <charconv>
#include <cmath>
#include <iostream>

namespace app {
namespace {

constexpr std::uint64_t kDemoFrames = 600;

} // namespace

HeadlessRunner::HeadlessRunner(Options o) : options(std::move(o)) {}

HeadlessRunner::~HeadlessRunner() = default;

bool HeadlessRunner::Start() {
  session = std::make_unique<GameSession>(options);
  if (!session->Start(options.dt)) {
    return false;
  }
  engine = &session->GetEngine();
  return true;
}

bool HeadlessRunner::StartUpFailed() {
  const auto& failures = session->StartUpFailures();
  if (failures.empty()) {
    return false;
  }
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

bool HeadlessRunner::RunFrames(std::uint64_t count) {
  for (std::uint64_t i = 0; i < count && !quit; ++i) {
    if (StartUpFailed()) {
      return true; // the run ends here, with the failure named and a non-zero status
    }
    if (options.maxFrames != 0 && frames >= options.maxFrames) {
      ending = "frame limit";
      return false;
    }
    autopilot.BeforeFrame(options.dt);
    engine->Step();
    session->AfterFrame(options.dt);
    ++frames;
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

int HeadlessRunner::Run() {
  if (!options.logFile.empty()) {
    if (!engine::Log::ToFile(options.logFile)) {
      std::cerr << "commando: cannot write the log to " << options.logFile << '\n';
      return 1;
    }
    engine::Log::ToStandardError(false);
  }
  if (!Start()) {
    return session->StartStatus();
  }
  if (!options.screenshot.empty()) {
    std::cerr << "commando: --screenshot is for the window; a headless run draws no frame and saves none\n";
  }
  if (StartUpFailed()) {
    Report();
    return 1;
  }
  autopilot.SetOn(options.autopilot);
  if (options.script.empty() && options.autopilot) {
    // The autopilot plays until it has pressed the end-of-mission control and the
    // next scene has come, or the frame limit.
    while (!quit && RunFrames(1)) {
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
    return autopilot.Outcome() == "won" ? 0 : 3;
  }
  if (options.script.empty()) {
    if (options.maxFrames == 0) {
      options.maxFrames = kDemoFrames;
    }
    RunFrames(options.maxFrames);
    Report();
    return startUpFailed || SavesFailed() ? 1 : 0;
  }
  const int status = RunScript(*this, options.script, ending);
  Report();
  if (startUpFailed && status == 0) {
    return 1;
  }
  return SavesFailed() && status == 0 ? 1 : status;
}

} // namespace app
