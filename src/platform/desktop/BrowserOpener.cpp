#include "platform/desktop/BrowserOpener.h"

#include "platform/engine/Log.h"
#include "platform/engine/device/BrowserUrl.h"

#include <SDL.h>

namespace desktop {

bool BrowserOpener::Open(const std::string& url) {
  if (SDL_OpenURL(url.c_str()) != 0) {
    engine::Log::Error("could not open " + engine::BrowserUrl::Printable(url) + " in the browser: " + SDL_GetError());
    return false;
  }
  return true;
}

} // namespace desktop
