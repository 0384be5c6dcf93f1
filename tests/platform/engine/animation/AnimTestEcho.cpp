/*
 * Gives AnimTestEcho one described operation, Shout, which notes "Echo" in AnimTestListener's call
 * list and so tells the two Shouts apart.
 */
#include "AnimTestEcho.h"

#include "AnimTestListener.h"
#include "platform/engine/TypeDescription.h"

namespace enginetest {

void AnimTestEcho::Describe(engine::TypeDescription<AnimTestEcho>& d) {
  d.Operation("Shout", &AnimTestEcho::Shout);
}
REGISTER_COMPONENT(AnimTestEcho);

void AnimTestEcho::Shout() {
  AnimTestListener::Calls().push_back("Echo");
}

} // namespace enginetest
