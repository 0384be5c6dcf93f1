#include "platform/engine/EngineTestSupport.h"

#include "platform/engine/Screen.h"
#include "platform/engine/device/Application.h"
#include "platform/engine/device/DeviceOptions.h"
#include "platform/engine/device/DisplaySettings.h"
#include "platform/engine/device/SystemInfo.h"

#include <gtest/gtest.h>

namespace enginetest {
namespace {

// An engine told how much memory its program found on the machine.
std::unique_ptr<Engine> EngineWithMemory(int systemMemoryMB) {
  EngineOptions options;
  options.systemMemoryMB = systemMemoryMB;
  return std::make_unique<Engine>(options);
}

TEST(DeviceMemory, ADeviceStartsWithTheMemoryItsProgramFoundAndTakesSetValues) {
  const auto engine = EngineWithMemory(3891);
  EXPECT_EQ(SystemInfo::SystemMemorySize(), 3891);
  SystemInfo::SetSystemMemorySize(1199);
  SystemInfo::SetGraphicsMemorySize(512);
  EXPECT_EQ(SystemInfo::SystemMemorySize(), 1199);
  EXPECT_EQ(SystemInfo::GraphicsMemorySize(), 512);
}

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
  EngineTest test;
  const int graphicsBefore = SystemInfo::GraphicsMemorySize();
  options->Apply();
  EXPECT_EQ(SystemInfo::SystemMemorySize(), 2048);
  EXPECT_EQ(SystemInfo::GraphicsMemorySize(), 768);
  EXPECT_NE(graphicsBefore, 768);
}

TEST(DeviceFlags, AFlagLeftOutKeepsTheDevicesValue) {
  std::string error;
  const auto options = Parse({"--graphics-memory", "1024"}, error);
  ASSERT_TRUE(options) << error;
  const auto engine = EngineWithMemory(3891);
  options->Apply();
  EXPECT_EQ(SystemInfo::SystemMemorySize(), 3891);
}

class BadDeviceFlag : public ::testing::TestWithParam<std::vector<std::string>> {};

TEST_P(BadDeviceFlag, IsRefusedWithTheReason) {
  std::string error;
  DeviceOptions options;
  std::size_t i = 0;
  EXPECT_EQ(options.ReadFlag(GetParam(), i, error), DeviceOptions::Flag::Refused);
  EXPECT_NE(error.find(GetParam()[0] + " needs a size in MB"), std::string::npos) << error;
  EXPECT_FALSE(options.systemMemoryMB || options.graphicsMemoryMB);
}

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
  EXPECT_EQ(i, 0u);
  EXPECT_TRUE(error.empty());
  EXPECT_NE(DeviceOptions::HelpText().find("--system-memory MB"), std::string::npos);
  EXPECT_NE(DeviceOptions::HelpText().find("--graphics-memory MB"), std::string::npos);
}

class DeviceDisplay : public ::testing::Test {
protected:
  void TearDown() override { Screen::SetSize(width, height); }
  EngineTest test;
  int width = Screen::Width();
  int height = Screen::Height();
};

TEST_F(DeviceDisplay, ResolutionSetsTheScreenSizeAndKeepsTheRefreshRate) {
  DisplaySettings::SetRefreshRate(90);
  DisplaySettings::SetResolution(854, 480, true);
  const auto r = DisplaySettings::CurrentResolution();
  EXPECT_EQ(r.width, 854);
  EXPECT_EQ(r.height, 480);
  EXPECT_EQ(r.refreshRate, 90);
  EXPECT_EQ(Screen::Width(), 854);
  EXPECT_TRUE(DisplaySettings::FullScreen());

  DisplaySettings::SetResolution(0, 480, false);
  DisplaySettings::SetRefreshRate(0);
  EXPECT_EQ(DisplaySettings::CurrentResolution().width, 854);
  EXPECT_EQ(DisplaySettings::CurrentResolution().refreshRate, 90);
  EXPECT_TRUE(DisplaySettings::FullScreen());
}

TEST_F(DeviceDisplay, AHeadlessScreenRefreshesSixtyTimesASecondAndMaySleep) {
  EXPECT_EQ(DisplaySettings::CurrentResolution().refreshRate, 60);
  EXPECT_FALSE(DisplaySettings::KeepScreenAwake());
  DisplaySettings::SetKeepScreenAwake(true);
  EXPECT_TRUE(DisplaySettings::KeepScreenAwake());
}

TEST(ApplicationState, FrameRateBelowOneMeansThePlatformsOwnPace) {
  EngineTest test;
  EXPECT_EQ(Application::TargetFrameRate(), -1);
  Application::SetTargetFrameRate(60);
  EXPECT_EQ(Application::TargetFrameRate(), 60);
  Application::SetTargetFrameRate(0);
  EXPECT_EQ(Application::TargetFrameRate(), -1);
}

TEST(ApplicationState, QuitIsARequestTheRunnerSees) {
  EngineTest test;
  EXPECT_FALSE(Application::QuitRequested());
  Application::Quit();
  EXPECT_TRUE(Application::QuitRequested());
  test.engine->Step(); // the frame itself runs on
  EXPECT_TRUE(Application::QuitRequested());
}

} // namespace
} // namespace enginetest
