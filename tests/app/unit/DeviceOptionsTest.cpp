/*
 * Checks how DeviceOptions reads the two memory-size flags and how Apply carries them into the
 * values SystemInfo reports. The tests that apply options parse a whole argument list first, then
 * make an engine with a known memory size, so a changed or kept value can be told apart. The
 * others call ReadFlag once and look at its result, the error text and the index.
 */
#include "DeviceOptions.h"

#include "platform/engine/Engine.h"
#include "platform/engine/device/SystemInfo.h"

#include <gtest/gtest.h>
#include <memory>

namespace app {
namespace {

// An engine told how much memory its program found on the machine.
std::unique_ptr<engine::Engine> EngineWithMemory(int systemMemoryMB) {
  engine::EngineOptions options;
  options.systemMemoryMB = systemMemoryMB;
  return std::make_unique<engine::Engine>(options);
}

// Reads the list from front to back and gives nothing as soon as an argument is not read, whether
// it was refused or belongs to someone else. ReadFlag gets the index by reference and must leave
// it on the flag's value: from 0 it moves to 1, and the loop's own step then reaches the next flag
// at 2.
std::optional<DeviceOptions> Parse(std::vector<std::string> args, std::string& error) {
  DeviceOptions options;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const auto flag = options.ReadFlag(args, i, error);
    if (flag != DeviceOptions::Flag::Read) {
      return std::nullopt;
    }
  }
  return options;
}

TEST(DeviceFlags, MemorySizesFromTheCommandLineReachTheDevice) {
  std::string error;
  const auto options = Parse({"--system-memory", "2048", "--graphics-memory", "768"}, error);
  ASSERT_TRUE(options) << error;
  const auto engine = EngineWithMemory(3891);
  // Taken before Apply, so that the last check can show the 768 came from the flag and was not the
  // device's own figure.
  const int graphicsBefore = engine::SystemInfo::GraphicsMemorySize();
  options->Apply();
  EXPECT_EQ(engine::SystemInfo::SystemMemorySize(), 2048);
  EXPECT_EQ(engine::SystemInfo::GraphicsMemorySize(), 768);
  EXPECT_NE(graphicsBefore, 768);
}

TEST(DeviceFlags, AFlagLeftOutKeepsTheDevicesValue) {
  std::string error;
  const auto options = Parse({"--graphics-memory", "1024"}, error);
  ASSERT_TRUE(options) << error;
  const auto engine = EngineWithMemory(3891);
  // Only the graphics size was given, so Apply must pass over the system size and leave the
  // engine's 3891 standing.
  options->Apply();
  EXPECT_EQ(engine::SystemInfo::SystemMemorySize(), 3891);
}

class BadDeviceFlag : public ::testing::TestWithParam<std::vector<std::string>> {};

TEST_P(BadDeviceFlag, IsRefusedWithTheReason) {
  std::string error;
  DeviceOptions options;
  std::size_t i = 0;
  EXPECT_EQ(options.ReadFlag(GetParam(), i, error), DeviceOptions::Flag::Refused);
  // The message has to name the flag that was at fault, which is the first argument of each case.
  EXPECT_NE(error.find(GetParam()[0] + " needs a size in MB"), std::string::npos) << error;
  // A refusal must not leave a half-read size behind for a later Apply.
  EXPECT_FALSE(options.systemMemoryMB || options.graphicsMemoryMB);
}

// The cases cover a missing value, zero, a negative size, a number with a unit after it, an empty
// argument, and 99999999999, which is beyond the 2147483647 a 32-bit int can hold.
INSTANTIATE_TEST_SUITE_P(DeviceFlags, BadDeviceFlag,
                         ::testing::Values(std::vector<std::string>{"--system-memory"},
                                           std::vector<std::string>{"--system-memory", "0"},
                                           std::vector<std::string>{"--system-memory", "-512"},
                                           std::vector<std::string>{"--graphics-memory", "2GB"},
                                           std::vector<std::string>{"--graphics-memory", ""},
                                           std::vector<std::string>{"--graphics-memory", "99999999999"}));

TEST(DeviceFlags, OtherFlagsAreLeftToTheirOwners) {
  std::string error;
  DeviceOptions options;
  std::size_t i = 0;
  EXPECT_EQ(options.ReadFlag({"--seed", "4"}, i, error), DeviceOptions::Flag::NotMine);
  // The index stays put so that the caller can offer the same argument to another reader.
  EXPECT_EQ(i, 0u);
  EXPECT_TRUE(error.empty());
  EXPECT_NE(DeviceOptions::HelpText().find("--system-memory MB"), std::string::npos);
  EXPECT_NE(DeviceOptions::HelpText().find("--graphics-memory MB"), std::string::npos);
}

} // namespace
} // namespace app
