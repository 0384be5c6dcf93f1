#include "DesktopRunner.h"

#include "GameSession.h"
#include "platform/desktop/AudioOutput.h"
#include "platform/desktop/BrowserOpener.h"
#include "platform/desktop/InputMapper.h"
#include "platform/desktop/SceneRenderer.h"
#include "platform/desktop/Screenshot.h"
#include "platform/desktop/UiRenderer.h"
#include "platform/desktop/Window.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/Screen.h"
#include "platform/engine/device/Application.h"

#include <SDL.h>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <iostream>
#include <memory>

namespace app {

int DesktopRunner::Run() {
  if (!options.logFile.empty()) {
    if (!engine::Log::ToFile(options.logFile)) {
      std::cerr << "commando: cannot write the log to " << options.logFile << '\n';
      return 1;
    }
    engine::Log::ToStandardError(false);
  }
  desktop::WindowOptions w;
  w.width = options.windowWidth;
  w.height = options.windowHeight;
  w.fullscreen = options.fullscreen;
  w.vsync = options.screenshot.empty();
  std::string error;
  std::unique_ptr<desktop::Window> window(desktop::Window::Open(w, error));
  if (!window) {
    std::cerr << "commando: " << error << '\n';
    return kNoWindow;
  }
  engine::Log::Info("window " + std::to_string(window->Width()) + "x" + std::to_string(window->Height()) + " on " +
                    window->RendererName());
  engine::Screen::SetSize(window->Width(), window->Height());

  const double fixed = 1.0 / 60.0;
  GameSession session(options);
  if (!session.Start(fixed)) {
    return 1;
  }
  engine::Engine& engine = session.GetEngine();
  engine::Application::SetUrlOpener(std::make_shared<desktop::BrowserOpener>());
  desktop::SceneRenderer scene(*window);
  desktop::TextureCache uiTextures;
  desktop::UiRenderer ui(*window, uiTextures);
  if (!scene.Ready(error) || !ui.Ready(error)) {
    std::cerr << "commando: the renderer cannot start: " << error << '\n';
    return 1;
  }
  desktop::AudioOutput sound;
  engine.AddSystem(scene);
  engine.AddSystem(ui);
  engine.AddSystem(sound);
  desktop::InputMapper input;
  SDL_StartTextInput();

  const bool screenshot = !options.screenshot.empty();
  const auto frames = static_cast<std::uint64_t>(std::ceil(options.at / fixed - 1e-9));
  std::uint64_t frame = 0;
  auto last = std::chrono::steady_clock::now();
  int status = 0;
  while (true) {
    SDL_Event event;
    while (window->Poll(event)) {
      input.Handle(event, window->Width(), window->Height());
    }
    if (window->CloseRequested() || engine::Application::QuitRequested()) {
      break;
    }
    engine::Screen::SetSize(window->Width(), window->Height());
    const auto now = std::chrono::steady_clock::now();
    double real = std::chrono::duration<double>(now - last).count();
    last = now;
    real = std::clamp(real, 0.0, 0.1);
    engine.Step(screenshot ? fixed : real);
    ++frame;
    if (screenshot && frame >= std::max<std::uint64_t>(frames, 1)) {
      if (!desktop::SaveScreenshot(window->Width(), window->Height(), options.screenshot, error)) {
        std::cerr << "commando: " << error << '\n';
        status = 1;
      } else {
        std::cout << "commando: saved " << options.screenshot << " after " << frame << " frames\n";
      }
      break;
    }
    window->SwapBuffers();
    if (options.maxFrames != 0 && frame >= options.maxFrames) {
      break;
    }
  }
  SDL_StopTextInput();
  engine.RemoveSystem(sound);
  engine.RemoveSystem(ui);
  engine.RemoveSystem(scene);
  return status;
}

} // namespace app
