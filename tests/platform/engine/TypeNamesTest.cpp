#include "EngineTestSupport.h"

#include "platform/engine/MissingReference.h"
#include "platform/engine/Ref.h"
#include "platform/engine/TypeNames.h"

#include <gtest/gtest.h>

namespace enginetest {
namespace {

struct Unregistered {};

// What a user reads when a reference is empty names the type as the game does: the
// registered name of a component, the class name of anything else, never a mangled one.
TEST(TypeNames, AnEmptyReferenceNamesItsTypeInTheGamesTerms) {
  const std::vector<std::pair<std::function<void()>, std::string>> cases = {
      {[] { Ref<Probe>().Require(); }, "empty reference to Probe"},
      {[] { Ref<GameObject>().Require(); }, "empty reference to GameObject"},
  };
  for (const auto& [reach, message] : cases) {
    try {
      reach();
      ADD_FAILURE() << message << ": nothing was raised";
    } catch (const MissingReference& e) {
      EXPECT_EQ(std::string(e.what()), message);
    }
  }
  EXPECT_EQ(ReadableTypeName(typeid(Unregistered)), "Unregistered");
  EXPECT_EQ(ReadableTypeName(typeid(std::vector<Unregistered>)).rfind("vector<", 0), 0u);
}

} // namespace
} // namespace enginetest
