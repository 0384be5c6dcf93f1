/*
 * Keeps a tweened colour and logs the owner's name on each set, in one static list shared by all
 * swatches, whose entries stay until a caller clears them.
 */
#include "TweenTestSwatch.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/TypeDescription.h"

namespace enginetest {

void TweenTestSwatch::Describe(engine::TypeDescription<TweenTestSwatch>& d) {
  d.Field("color", &TweenTestSwatch::color);
}
REGISTER_COMPONENT(TweenTestSwatch);

std::vector<std::string>& TweenTestSwatch::Writes() {
  static std::vector<std::string> writes;
  return writes;
}

void TweenTestSwatch::SetColor(const engine::Color& c) {
  color = c;
  Writes().push_back(Owner().name);
}

} // namespace enginetest
