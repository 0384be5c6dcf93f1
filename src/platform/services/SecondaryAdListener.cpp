/*
 * Turns the secondary network's three error enums into upper-case text, one overload with one
 * switch for each enum. The results are string literals, so a caller neither frees them nor has to
 * check for null.
 */
#include "platform/services/SecondaryAdListener.h"

namespace services {

const char* NameOf(SecondaryInitializationError error) {
  switch (error) {
  case SecondaryInitializationError::InternalError:
    return "INTERNAL_ERROR";
  case SecondaryInitializationError::InvalidArgument:
    return "INVALID_ARGUMENT";
  case SecondaryInitializationError::AdBlockerDetected:
    return "AD_BLOCKER_DETECTED";
  // Unknown leaves the switch for the shared return below, which also catches a value outside the
  // enumerators. With no default label, a compiler that warns about unhandled enumerators can
  // point out a new one.
  case SecondaryInitializationError::Unknown:
    break;
  }
  return "UNKNOWN";
}

const char* NameOf(SecondaryLoadError error) {
  switch (error) {
  case SecondaryLoadError::InitializeFailed:
    return "INITIALIZE_FAILED";
  case SecondaryLoadError::InternalError:
    return "INTERNAL_ERROR";
  case SecondaryLoadError::InvalidArgument:
    return "INVALID_ARGUMENT";
  case SecondaryLoadError::NoFill:
    return "NO_FILL";
  case SecondaryLoadError::Timeout:
    return "TIMEOUT";
  case SecondaryLoadError::Unknown:
    break;
  }
  return "UNKNOWN";
}

const char* NameOf(SecondaryShowError error) {
  switch (error) {
  case SecondaryShowError::NotInitialized:
    return "NOT_INITIALIZED";
  case SecondaryShowError::NotReady:
    return "NOT_READY";
  case SecondaryShowError::VideoPlayerError:
    return "VIDEO_PLAYER_ERROR";
  case SecondaryShowError::InvalidArgument:
    return "INVALID_ARGUMENT";
  case SecondaryShowError::AlreadyShowing:
    return "ALREADY_SHOWING";
  case SecondaryShowError::Unknown:
    break;
  }
  return "UNKNOWN";
}

} // namespace services
