/*
 * Forwards each size query or change to the engine context that is current at the call.
 */
#include "platform/engine/Screen.h"

#include "platform/engine/EngineContext.h"

namespace engine {

int Screen::Width() {
  return EngineContext::Current().ScreenWidth();
}
int Screen::Height() {
  return EngineContext::Current().ScreenHeight();
}

void Screen::SetSize(int w, int h) {
  EngineContext::Current().SetScreenSize(w, h);
}

} // namespace engine
