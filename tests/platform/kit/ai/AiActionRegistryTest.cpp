/*
 * Checks what happens when a second action is registered under a name already in use. Registering
 * with a maker function throws DuplicateRegistration, which can be caught here, while registering
 * by type ends the program and so has to run as a death test.
 */
#include "platform/kit/ai/AiActionRegistry.h"
#include "platform/engine/Registration.h"

#include <gtest/gtest.h>
#include <memory>
#include <regex>
#include <string>

namespace aitest {
namespace {

// Differs from Whisper only in its type, which lets dynamic_cast tell whose maker the registry
// kept.
class Shout : public kit::AiAction {
public:
  void Run(kit::ShooterAI&) override {}
};

class Whisper : public kit::AiAction {
public:
  void Run(kit::ShooterAI&) override {}
};

TEST(AiActionRegistry, ANameTakenTwiceIsRefusedNamingBothPlacesAndKeepsTheFirst) {
  kit::AiActionRegistry::Register("AiActionRegistryTestShout", [] { return std::make_unique<Shout>(); });
  try {
    kit::AiActionRegistry::Register("AiActionRegistryTestShout", [] { return std::make_unique<Whisper>(); });
    FAIL() << "a second action under a taken name was accepted";
  } catch (const engine::DuplicateRegistration& e) {
    const std::regex shape("AI action 'AiActionRegistryTestShout' is registered twice: at "
                           ".*AiActionRegistryTest\\.cpp:([0-9]+) and at .*AiActionRegistryTest\\.cpp:([0-9]+)");
    std::cmatch m;
    ASSERT_TRUE(std::regex_match(e.what(), m, shape)) << e.what();
    // The two Register calls above must stay on separate lines, because the message tells the
    // places apart by file and line.
    EXPECT_NE(m[1].str(), m[2].str()) << e.what();
  }
  std::unique_ptr<kit::AiAction> made = kit::AiActionRegistry::Create("AiActionRegistryTestShout");
  EXPECT_NE(dynamic_cast<Shout*>(made.get()), nullptr);
}

// REGISTER_AI_ACTION runs as the program starts: a refused name ends the program there.
TEST(AiActionRegistryDeathTest, ANameTakenTwiceAtStartUpStopsTheProgram) {
  // This style runs the test again in a fresh process, so the names registered below do not land
  // in this one's registry.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(
      {
        kit::AiActionRegistry::Register<Shout>("AiActionRegistryTestTwice");
        kit::AiActionRegistry::Register<Whisper>("AiActionRegistryTestTwice");
      },
      "error at start-up: AI action 'AiActionRegistryTestTwice' is registered twice: at "
      ".*AiActionRegistryTest\\.cpp:[0-9]+ and at .*AiActionRegistryTest\\.cpp:[0-9]+");
}

} // namespace
} // namespace aitest
