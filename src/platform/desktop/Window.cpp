/*
 * Opens an SDL window with its OpenGL context, passes events on and keeps the drawable's size
 * current. Open must succeed before anything else can be used, and the caller owns the returned
 * Window; deleting it also shuts SDL down.
 */
#include "platform/desktop/Window.h"

#include <SDL.h>
#include <epoxy/gl.h>

namespace desktop {

Window* Window::Open(const WindowOptions& options, std::string& error) {
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) != 0) {
    error = std::string("no display: ") + SDL_GetError();
    return nullptr;
  }
  // SDL reads these attributes when it creates the window and context, so they come first.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  flags |= options.visible ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN;
  if (options.fullscreen) {
    flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  }
  auto* w = new Window();
  w->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                               options.height, flags);
  if (w->window == nullptr) {
    // The reason is fetched before the delete, whose destructor calls SDL_Quit. That destructor
    // copes with a window or context that was never made.
    error = std::string("cannot open a window: ") + SDL_GetError();
    delete w;
    return nullptr;
  }
  w->context = SDL_GL_CreateContext(w->window);
  if (w->context == nullptr) {
    error = std::string("no OpenGL 3.3 core context: ") + SDL_GetError();
    delete w;
    return nullptr;
  }
  SDL_GL_MakeCurrent(w->window, w->context);
  SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
  const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  w->rendererName = renderer != nullptr ? renderer : "unknown";
  for (const char* software : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"}) {
    w->softwareRenderer = w->softwareRenderer || w->rendererName.find(software) != std::string::npos;
  }
  w->RefreshSize();
  return w;
}

Window::~Window() {
  if (context != nullptr) {
    SDL_GL_DeleteContext(context);
  }
  if (window != nullptr) {
    SDL_DestroyWindow(window);
  }
  SDL_Quit();
}

void Window::RefreshSize() {
  // Asks for the drawable, not the window: on a high-DPI screen it can have more pixels than the
  // window's nominal size.
  SDL_GL_GetDrawableSize(window, &width, &height);
}

void Window::ToggleFullscreen() {
  const bool full = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
  RefreshSize();
}

void Window::SwapBuffers() {
  SDL_GL_SwapWindow(window);
}

int Window::SetSwapInterval(int interval) {
  // Tries ever shorter intervals: a request for 3 tries 3, 2 and 1, then settles for 0.
  for (int tried = interval; tried > 0; --tried) {
    if (SDL_GL_SetSwapInterval(tried) == 0) {
      return tried;
    }
  }
  SDL_GL_SetSwapInterval(0);
  return 0;
}

// Events handled here still return true, so the caller sees them too.
bool Window::Poll(SDL_Event& event) {
  if (SDL_PollEvent(&event) == 0) {
    return false;
  }
  switch (event.type) {
  case SDL_QUIT:
    closeRequested = true;
    break;
  case SDL_WINDOWEVENT:
    if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED || event.window.event == SDL_WINDOWEVENT_RESIZED) {
      RefreshSize();
    }
    break;
  case SDL_KEYDOWN:
    // Repeats are ignored, or holding F11 would keep flipping the mode.
    if (event.key.keysym.sym == SDLK_F11 && event.key.repeat == 0) {
      ToggleFullscreen();
    }
    break;
  default:
    break;
  }
  return true;
}

} // namespace desktop
