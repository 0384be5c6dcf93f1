/*
 * Turns a settings code into a banner position, with a fallback.
 */
#include "platform/services/AdPosition.h"

namespace services {

AdPosition AdPositionFromCode(int code) {
  return code >= 0 && code <= 6 ? static_cast<AdPosition>(code) : AdPosition::Top;
}

} // namespace services
