/*
 * Checks the device state that the engine offers through static calls: memory sizes, screen
 * resolution, frame rate and the request to quit. Each test makes its own engine first and then
 * reads or sets values through those calls. The display tests also put the screen size back, since
 * they change it.
 */
#include "platform/engine/EngineTestSupport.h"

#include "platform/engine/Screen.h"
#include "platform/engine/device/Application.h"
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
  // The engine is built directly because the memory size is an option given at construction. It is
  // kept in a variable so that it lives through the checks.
  const auto engine = EngineWithMemory(3891);
  EXPECT_EQ(SystemInfo::SystemMemorySize(), 3891);
  SystemInfo::SetSystemMemorySize(1199);
  SystemInfo::SetGraphicsMemorySize(512);
  EXPECT_EQ(SystemInfo::SystemMemorySize(), 1199);
  EXPECT_EQ(SystemInfo::GraphicsMemorySize(), 512);
}

class DeviceDisplay : public ::testing::Test {
protected:
  // Runs before the members are destroyed, so the engine still exists while the old size is put
  // back.
  void TearDown() override { Screen::SetSize(width, height); }
  // Declared before the sizes: members are initialised in this order, so the engine is there when
  // the screen is read.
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

  // A width of 0 rejects the whole call, so the valid height and the change to windowed mode are
  // ignored with it.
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
  // Zero is not stored as given but reads back as -1, the same value as when no target was ever
  // set.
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
