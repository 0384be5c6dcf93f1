/*
 * Describes four operations that animation events call by name; three note themselves in one
 * shared list for tests to compare, the fourth throws.
 */
#include "AnimTestListener.h"

#include "platform/engine/TypeDescription.h"

#include <stdexcept>

namespace enginetest {

void AnimTestListener::Describe(engine::TypeDescription<AnimTestListener>& d) {
  d.Operation("Step", &AnimTestListener::Step);
  d.Operation("Shout", &AnimTestListener::Shout);
  d.Operation("Say", &AnimTestListener::Say);
  d.Operation("Explode", &AnimTestListener::Explode);
}
REGISTER_COMPONENT(AnimTestListener);

std::vector<std::string>& AnimTestListener::Calls() {
  // Shared by the whole process and kept between tests, so a test clears it before counting.
  static std::vector<std::string> calls;
  return calls;
}

void AnimTestListener::Step(int foot) {
  Calls().push_back("Step " + std::to_string(foot));
}
void AnimTestListener::Shout() {
  Calls().push_back("Shout");
}
void AnimTestListener::Say(std::string line) {
  Calls().push_back("Say " + line);
}
void AnimTestListener::Explode() {
  throw std::runtime_error("the listener blew up");
}

} // namespace enginetest
