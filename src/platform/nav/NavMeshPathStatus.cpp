/*
 * Gives each path status a lower-case word, a string literal the caller must not free.
 */
#include "platform/nav/NavMeshPathStatus.h"

namespace nav {

const char* ToString(NavMeshPathStatus status) {
  switch (status) {
  case NavMeshPathStatus::None:
    return "none";
  case NavMeshPathStatus::Complete:
    return "complete";
  case NavMeshPathStatus::Partial:
    return "partial";
  case NavMeshPathStatus::Invalid:
    return "invalid";
  }
  // Reached only by a value outside the enumerators.
  return "?";
}

} // namespace nav
