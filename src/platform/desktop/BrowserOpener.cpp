#include "platform/desktop/BrowserOpener.h"

#include "platform/engine/Log.h"
#include "platform/engine/device/BrowserUrl.h"

#include <SDL.h>

namespace desktop {

// SDL starts the desktop's opener (xdg-open) with the address as its one argument, in a
// child process of its own: no shell reads the address. The address is checked here
// as well as by the game's OpenURL, so that nothing but a web page reaches the opener
// whoever calls it.
bool BrowserOpener::Open(const std::string& url) {
  if (const std::string refusal = engine::BrowserUrl::Refusal(url); !refusal.empty()) {
    engine::Log::Warning("not opened in the browser: \"" + engine::BrowserUrl::Printable(url) + "\": " + refusal);
    return false;
  }
  if (SDL_OpenURL(url.c_str()) != 0) {
    engine::Log::Error("could not open " + engine::BrowserUrl::Printable(url) + " in the browser: " + SDL_GetError());
    return false;
  }
  return true;
}

} // namespace desktop
