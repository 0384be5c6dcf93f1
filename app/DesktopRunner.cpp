/*
 * Plays the game in a window, from opening it to the exit status. Run sets up the window, session,
 * renderers and sound, then drives Frame in one of three ways: as a script asks, for a fixed count
 * up to a screenshot, or in real time until the end. Frame first shows the previous picture, then
 * takes in events, steps the engine and leaves the new picture unshown so that it can still be
 * saved. The engine, session and pacer pointers refer to objects local to Run, so the script
 * callbacks that use them work only while it is running.
 */
#include "DesktopRunner.h"

#include "FrameOverlay.h"
#include "GameSession.h"
#include "NoticePanel.h"
#include "RecordedCommands.h"
#include "RunRecorder.h"
#include "RunVersion.h"
#include "platform/desktop/AudioOutput.h"
#include "platform/desktop/BrowserOpener.h"
#include "platform/desktop/FramePacer.h"
#include "platform/desktop/InputMapper.h"
#include "platform/desktop/SceneRenderer.h"
#include "platform/desktop/Screenshot.h"
#include "platform/desktop/UiRenderer.h"
#include "platform/desktop/Window.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/PrefStore.h"
#include "platform/engine/Screen.h"
#include "platform/engine/device/Application.h"
#include "platform/physics/Physics.h"
#include "platform/services/AdThread.h"

#include <SDL.h>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <iostream>

namespace app {

DesktopRunner::DesktopRunner(Options o) : options(std::move(o)) {}

// Defined here and not in the header, where Window, InputMapper and others are only declared:
// unique_ptr needs the complete types to delete them.
DesktopRunner::~DesktopRunner() = default;

// Does nothing unless a frame is waiting, so an extra call is harmless. Clearing `drawn` also
// makes SaveFrame refuse until the next step has drawn again.
void DesktopRunner::ShowFrame() {
  if (drawn) {
    if (pacer != nullptr) {
      pacer->Wait();
    }
    window->SwapBuffers();
    drawn = false;
  }
}

bool DesktopRunner::Frame(bool fixedStep) {
  ShowFrame();
  SDL_Event event;
  while (window->Poll(event)) {
    if (player && event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F12 && event.key.repeat == 0) {
      saveRequested = true; // a replay feeds no devices: F12 as the default binding
      continue;
    }
    // Key repeats are ignored, here as for F3 and F12; otherwise holding F3 would flicker the
    // overlay on and off. The `continue` keeps these presses from reaching the game's input.
    if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F9 && event.key.repeat == 0) {
      recordingRequested = true;
      continue;
    }
    if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F3 && event.key.repeat == 0) {
      if (!overlay) {
        overlay = std::make_unique<FrameOverlay>(*engine, session->Profile());
      }
      overlay->Toggle();
      continue;
    }
    if (!player) {
      input->Handle(event, window->Width(), window->Height()); // a replay plays only what it recorded
      // The call stands first so that it is made even when a save is already requested; the other
      // way round, || would skip it.
      saveRequested = input->TakeScreenshotRequest() || saveRequested;
    }
  }
  if (window->CloseRequested() || engine::Application::QuitRequested()) {
    quit = true;
    ending = "window closed";
    return false;
  }
  const auto now = std::chrono::steady_clock::now();
  // A stall of 2 s counts as 0.1 s. The first frame is measured from the runner's construction, so
  // a slow start is capped in the same way.
  const double real = std::clamp(std::chrono::duration<double>(now - last).count(), 0.0, 0.1);
  last = now;
  double dt = fixedStep ? kFixed : real;
  {
    // What moved is taken in before anything between frames may ask (see SyncMoved).
    engine::Engine::Use current(*engine);
    physics::Physics::SyncMoved();
  }
  if (player) {
    // Tested before the step, so no frame is played beyond the end of the recording or after a
    // divergence.
    if (player->Done() || player->Diverged()) {
      quit = true;
      ending = player->Diverged() ? "the replay diverged" : "end of the recording";
      return false;
    }
    dt = player->BeforeFrame(); // the screen's size is the recording's too
  } else {
    engine::Screen::SetSize(window->Width(), window->Height());
    autopilot.BeforeFrame(dt);
  }
  RunRecorder* recorder = session->Recorder();
  // The recorder is told of the frame only now that dt and the screen size are settled, so it gets
  // the values the step uses, whether they came from the clock or the fixed step.
  if (recorder != nullptr) {
    recorder->BeforeFrame(dt, engine::Screen::Width(), engine::Screen::Height());
  }
  engine->Step(dt);
  ++frames;
  drawn = true;
  if (recorder != nullptr) {
    recorder->AfterFrame();
  }
  session->AfterFrame(dt);
  TellPlayer();
  if (player) {
    player->AfterFrame();
  }
  // The pause menu's request is taken first, even if F9 was pressed too, so both in one frame lead
  // to one recording.
  if (engine::Application::TakeRecordingSaveRequest() || recordingRequested) {
    recordingRequested = false;
    SaveSceneRecording();
  }
  if (overlay) {
    overlay->Update(real);
  }
  // Saved here and not in the event loop: by then ShowFrame had already swapped the old picture
  // away, while the one just drawn is still waiting.
  if (saveRequested) {
    saveRequested = false;
    SaveToDataDirectory();
  }
  return true;
}

// False means the frame limit stopped the run. `frames` counts over the whole run, not this call:
// with a limit of 100 and 90 frames done, a count of 20 runs ten more and returns false.
bool DesktopRunner::RunFrames(std::uint64_t count) {
  for (std::uint64_t i = 0; i < count; ++i) {
    if (options.maxFrames != 0 && frames >= options.maxFrames) {
      return false;
    }
    if (!Frame(true)) {
      return true; // closed: the script ends with the window
    }
  }
  return true;
}

bool DesktopRunner::RunFor(double seconds) {
  // Rounds up to whole frames: 0.5 s gives 30 and 0.01 s gives 1. The small subtraction keeps a
  // quotient that rounding left a hair above 6 from becoming 7, and 0 s still gives 0 frames.
  return RunFrames(static_cast<std::uint64_t>(std::ceil(seconds / kFixed - 1e-9)));
}

bool DesktopRunner::SendDeviceKey(const std::string& name, bool down, std::string& why) {
  const SDL_Keycode key = SDL_GetKeyFromName(name.c_str());
  if (key == SDLK_UNKNOWN) {
    why = "the keyboard has no key named '" + name + "'";
    return false;
  }
  // The zeroed event has a repeat count of 0, so it passes for a fresh press. It only joins SDL's
  // queue; the game meets it when the next Frame polls.
  SDL_Event event{};
  event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  event.key.keysym.sym = key;
  event.key.keysym.scancode = SDL_GetScancodeFromKey(key);
  if (SDL_PushEvent(&event) < 0) {
    why = std::string("the window's event queue refused it: ") + SDL_GetError();
    return false;
  }
  return true;
}

bool DesktopRunner::SaveFrame(const std::string& file, std::string& why) {
  if (!drawn) {
    why = "no frame has been drawn yet";
    return false;
  }
  return desktop::SaveScreenshot(window->Width(), window->Height(), file, why);
}

void DesktopRunner::TellPlayer() {
  for (Notice& notice : noticeWatch.Look(session->StartUpFailures(), engine::Prefs(), engine->scenes.ActiveName())) {
    std::cerr << "commando: told the player: " << notice.title << '\n';
    if (!notices) {
      notices = std::make_unique<NoticePanel>(*engine);
    }
    // The notice is moved away here, so its title has to be printed before this.
    notices->Show(std::move(notice));
  }
}

void DesktopRunner::SaveToDataDirectory() {
  const std::filesystem::path folder = engine::DataDirectory(options.dataDir) / "screenshots";
  std::error_code ec;
  // The error code keeps a failure from throwing; a save that then fails gives its own reason
  // below.
  std::filesystem::create_directories(folder, ec);
  const std::time_t now = std::time(nullptr);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::localtime(&now));
  std::filesystem::path file = folder / ("commando-" + std::string(stamp) + ".png");
  // The stamp is only exact to the second, so a second picture within it gets "-2" before the
  // extension instead of replacing the first.
  for (int n = 2; std::filesystem::exists(file); ++n) {
    file = folder / ("commando-" + std::string(stamp) + "-" + std::to_string(n) + ".png");
  }
  std::string why;
  if (desktop::SaveScreenshot(window->Width(), window->Height(), file.string(), why)) {
    std::cout << "commando: screenshot saved to " << file.string() << '\n';
    engine::Log::Info("screenshot saved to " + file.string());
  } else {
    std::cerr << "commando: the screenshot was not saved: " << why << '\n';
  }
}

void DesktopRunner::SaveSceneRecording() {
  RunRecorder* recorder = session->Recorder();
  if (recorder == nullptr) {
    return; // a replay (which plays the press of SAVE REPLAY too) records nothing again
  }
  std::string why;
  auto scene = recorder->CurrentScene(why);
  if (!scene) {
    std::cerr << "commando: the recording was not saved: " << why << std::endl;
    return;
  }
  // A win noted by either the autopilot or the recorder is enough; otherwise the recorder's
  // outcome stands.
  scene->outcome = autopilot.Outcome() == "won" || scene->outcome == "won" ? "won" : scene->outcome;
  const std::filesystem::path folder = engine::DataDirectory(options.dataDir) / "recordings";
  const std::time_t now = std::time(nullptr);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::localtime(&now));
  std::filesystem::path file = folder / ("commando-" + std::string(stamp) + ".rec");
  for (int n = 2; std::filesystem::exists(file); ++n) {
    file = folder / ("commando-" + std::string(stamp) + "-" + std::to_string(n) + ".rec");
  }
  if (!scene->Save(file, why)) {
    std::cerr << "commando: the recording was not saved: " << why << '\n';
    return;
  }
  std::cout << "commando: recording of this scene (" << scene->Frames() << " frames) saved to " << file.string()
            << std::endl;
  engine::Log::Info("recording saved to " + file.string());
}

void DesktopRunner::CommandStarts(const ScriptCommand& command) {
  // CommandEnds repeats this same test, so BeginCommand and EndCommand stay paired. Both read
  // words[0], so the command must have at least one word.
  if (RunRecorder* recorder = session->Recorder();
      recorder != nullptr && RecordedCommands::ChangesTheGame(command.words[0])) {
    recorder->BeginCommand(command.text);
  }
}

void DesktopRunner::CommandEnds(const ScriptCommand& command) {
  if (RunRecorder* recorder = session->Recorder();
      recorder != nullptr && RecordedCommands::ChangesTheGame(command.words[0])) {
    recorder->EndCommand();
  }
}

void DesktopRunner::Quit() {
  quit = true;
  ending = "quit";
}

// Returns false in every case so that a command can report and fail in one `return
// context.Fail(...)`.
bool DesktopRunner::Fail(const ScriptCommand& command, const std::string& why) {
  ending = "failed at script line " + std::to_string(command.line);
  std::cerr << "script line " << command.line << ": " << Printable(command.text) << ": " << Printable(why) << '\n';
  return false;
}

int DesktopRunner::Run() {
  if (!options.logFile.empty()) {
    if (!engine::Log::ToFile(options.logFile)) {
      std::cerr << "commando: cannot write the log to " << options.logFile << '\n';
      return 1;
    }
    engine::Log::ToStandardError(false);
  }
  // Loaded before the window opens because the recording's screen size replaces the requested one.
  if (!options.replayFile.empty()) {
    std::string why;
    recording = Recording::Load(options.replayFile, why);
    if (!recording) {
      std::cerr << "commando: --replay: " << why << '\n';
      return 2;
    }
    options.windowWidth = recording->screenWidth;
    options.windowHeight = recording->screenHeight;
  }
  const bool screenshot = !options.screenshot.empty();
  const bool scripted = !options.script.empty();
  desktop::WindowOptions w;
  w.width = options.windowWidth;
  w.height = options.windowHeight;
  w.fullscreen = options.fullscreen;
  // Runs with fixed steps need not keep to the display's pace, so they do not wait for it; for the
  // same reason they get no pacer below.
  w.vsync = !screenshot && !scripted;
  std::string error;
  window.reset(desktop::Window::Open(w, error));
  if (!window) {
    std::cerr << "commando: " << error << '\n';
    return kNoWindow;
  }
  engine::Log::Info("window " + std::to_string(window->Width()) + "x" + std::to_string(window->Height()) + " on " +
                    window->RendererName());
  engine::Screen::SetSize(window->Width(), window->Height());

  GameSession session(options);
  if (recording) {
    session.ReplayFrom(*recording);
  } else {
    session.KeepSceneRecordings();
  }
  // Replaying or keeping recordings is chosen above, before the session starts. A failed start
  // ends the run with the session's own status.
  if (!session.Start(kFixed)) {
    return session.StartStatus();
  }
  engine = &session.GetEngine();
  this->session = &session;
  // In the window the player closes each ad; a script or a screenshot run has nobody
  // there, and its ads close themselves as in a headless run.
  engine->Service<services::AdThread>().presentation.closesItself =
      !options.script.empty() || !options.screenshot.empty();
  if (recording) {
    player = std::make_unique<ReplayPlayer>(
        *engine, *recording, session.ContentVersion(), RunVersion::Build(),
        [this](const std::string& line, std::string& why) { return RecordedCommands::Run(*engine, line, why); });
  }
  autopilot.SetOn(options.autopilot);
  engine::Application::SetUrlOpener(std::make_shared<desktop::BrowserOpener>());
  desktop::SceneRenderer scene(*window);
  desktop::TextureCache uiTextures;
  desktop::UiRenderer ui(*window, uiTextures);
  if (!scene.Ready(error) || !ui.Ready(error)) {
    std::cerr << "commando: the renderer cannot start: " << error << '\n';
    return 1;
  }
  desktop::AudioOutput sound;
  engine->AddSystem(scene);
  engine->AddSystem(ui);
  engine->AddSystem(sound);
  desktop::FramePacer framePacer(*window);
  if (!screenshot && !scripted) {
    engine->AddSystem(framePacer);
    pacer = &framePacer;
  }
  input = std::make_unique<desktop::InputMapper>();
  SDL_StartTextInput();

  int status = 0;
  if (scripted) {
    status = RunScript(*this, options.script, ending);
    std::cout << "commando: " << ending << " after " << frames << " frames in the window\n";
  } else if (screenshot) {
    // The default of 1 s gives 60 frames. At least one is run even for 0 s, since there must be a
    // picture to save.
    const auto count = std::max<std::uint64_t>(static_cast<std::uint64_t>(std::ceil(options.at / kFixed - 1e-9)), 1);
    // RunFrames also returns true when the window was closed early, so the count is compared as
    // well. In that case nothing is saved and the status stays 0.
    if (RunFrames(count) && frames == count) {
      if (!SaveFrame(options.screenshot, error)) {
        std::cerr << "commando: " << error << '\n';
        status = 1;
      } else {
        std::cout << "commando: saved " << options.screenshot << " after " << frames << " frames\n";
      }
    }
  } else {
    while (Frame(false)) {
      if (options.maxFrames != 0 && frames >= options.maxFrames) {
        break;
      }
    }
  }
  if (player) {
    if (player->Diverged()) {
      std::cout << player->Report();
      status = 1;
    } else {
      std::cout << "commando: replay: " << player->FramesPlayed() << " frames played as recorded in the window; the "
                << "mission " << (player->Won() ? "was won" : "was not won") << '\n';
    }
  } else if (!session.SaveRecording(autopilot.Outcome()) && status == 0) {
    // SaveRecording is called before the status is looked at, so a failed script still has its
    // recording saved and keeps its own status.
    status = 1;
  }
  // The last picture is still waiting, and showing it may use the pacer, so this comes before the
  // pacer is removed.
  ShowFrame();
  SDL_StopTextInput();
  if (pacer != nullptr) {
    engine->RemoveSystem(*pacer);
    pacer = nullptr;
  }
  // These systems are locals declared after the session, so they are destroyed before its engine
  // and have to be taken out of it first. They leave in the reverse of the order they were added.
  engine->RemoveSystem(sound);
  engine->RemoveSystem(ui);
  engine->RemoveSystem(scene);
  // The overlay and the notice panel were built on this engine, so they go while it still exists.
  overlay.reset();
  notices.reset();
  this->session = nullptr;
  engine = nullptr;
  return status;
}

} // namespace app
