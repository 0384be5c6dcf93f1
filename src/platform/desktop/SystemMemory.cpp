/*
 * Passes on SDL's figure for the RAM, with a negative one turned into 0.
 */
#include "platform/desktop/SystemMemory.h"

#include <SDL.h>

#include <algorithm>

namespace desktop {

int SystemMemory::TotalMB() {
  return std::max(0, SDL_GetSystemRAM());
}

} // namespace desktop
