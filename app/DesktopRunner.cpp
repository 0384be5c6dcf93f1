#include "DesktopRunner.h"

#include "FrameOverlay.h"
#include "GameSession.h"
#include "NoticePanel.h"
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

DesktopRunner::~DesktopRunner() = default;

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
    if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F12 && event.key.repeat == 0) {
      saveRequested = true;
      continue;
    }
    if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F3 && event.key.repeat == 0) {
      if (!overlay) {
        overlay = std::make_unique<FrameOverlay>(*engine, session->Profile());
      }
      overlay->Toggle();
      continue;
    }
    input->Handle(event, window->Width(), window->Height());
  }
  if (window->CloseRequested() || engine::Application::QuitRequested()) {
    quit = true;
    ending = "window closed";
    return false;
  }
  engine::Screen::SetSize(window->Width(), window->Height());
  const auto now = std::chrono::steady_clock::now();
  const double real = std::clamp(std::chrono::duration<double>(now - last).count(), 0.0, 0.1);
  last = now;
  autopilot.BeforeFrame(fixedStep ? kFixed : real);
  engine->Step(fixedStep ? kFixed : real);
  ++frames;
  drawn = true;
  session->AfterFrame(fixedStep ? kFixed : real);
  TellPlayer();
  if (overlay) {
    overlay->Update(real);
  }
  if (saveRequested) {
    saveRequested = false;
    SaveToDataDirectory();
  }
  return true;
}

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
  return RunFrames(static_cast<std::uint64_t>(std::ceil(seconds / kFixed - 1e-9)));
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
    notices->Show(std::move(notice));
  }
}

void DesktopRunner::SaveToDataDirectory() {
  const std::filesystem::path folder = engine::DataDirectory(options.dataDir) / "screenshots";
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  const std::time_t now = std::time(nullptr);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", std::localtime(&now));
  std::filesystem::path file = folder / ("commando-" + std::string(stamp) + ".png");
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

void DesktopRunner::Quit() {
  quit = true;
  ending = "quit";
}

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
  const bool screenshot = !options.screenshot.empty();
  const bool scripted = !options.script.empty();
  desktop::WindowOptions w;
  w.width = options.windowWidth;
  w.height = options.windowHeight;
  w.fullscreen = options.fullscreen;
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
  if (!session.Start(kFixed)) {
    return 1;
  }
  engine = &session.GetEngine();
  this->session = &session;
  // In the window the player closes each ad; a script or a screenshot run has nobody
  // there, and its ads close themselves as in a headless run.
  engine->Service<services::AdThread>().presentation.closesItself =
      !options.script.empty() || !options.screenshot.empty();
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
    const auto count = std::max<std::uint64_t>(static_cast<std::uint64_t>(std::ceil(options.at / kFixed - 1e-9)), 1);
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
  ShowFrame();
  SDL_StopTextInput();
  if (pacer != nullptr) {
    engine->RemoveSystem(*pacer);
    pacer = nullptr;
  }
  engine->RemoveSystem(sound);
  engine->RemoveSystem(ui);
  engine->RemoveSystem(scene);
  overlay.reset();
  notices.reset();
  this->session = nullptr;
  engine = nullptr;
  return status;
}

} // namespace app
