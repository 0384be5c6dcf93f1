#pragma once

#include <string>

struct SDL_Window;
typedef void* SDL_GLContext;
union SDL_Event;

namespace desktop {

struct WindowOptions {
  int width = 1280;
  int height = 720;
  bool fullscreen = false;
  bool vsync = true;
  bool visible = true; // false for screenshots: draw without showing a window
  std::string title = "Commando";
};

// The game's window with its OpenGL 3.3 core context. The only place that talks to
// the windowing system; events are handed on to whoever asks (the input mapper).
class Window {
public:
  // Opens the window; returns nullptr with the reason in `error` when there is no
  // display or no OpenGL 3.3.
  static Window* Open(const WindowOptions& options, std::string& error);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Size of the drawable in pixels.
  int Width() const { return width; }
  int Height() const { return height; }
  void ToggleFullscreen();
  void SwapBuffers();
  // Shows pictures at every `interval`-th refresh of the screen (0: at once); returns
  // the interval the driver took (the nearest it has, 0 when it has none).
  int SetSwapInterval(int interval);
  // Takes the next event; false when there is none. Keeps track of size changes
  // and F11 itself.
  bool Poll(SDL_Event& event);
  bool CloseRequested() const { return closeRequested; }
  const std::string& RendererName() const { return rendererName; }
  // Whether the pictures are drawn on the processor (Mesa's llvmpipe or softpipe, as
  // under Xvfb) rather than by a graphics card: every pixel shaded costs the game's own
  // processor time.
  bool SoftwareRenderer() const { return softwareRenderer; }

private:
  Window() = default;
  void RefreshSize();

  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;
  int width = 0;
  int height = 0;
  bool closeRequested = false;
  std::string rendererName;
  bool softwareRenderer = false;
};

} // namespace desktop
