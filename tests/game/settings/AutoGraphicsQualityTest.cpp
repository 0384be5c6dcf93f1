/*
 * Checks how system memory picks a quality level, first as a pure choice and then as applied to
 * the renderer. The threshold cases call ChoiceFor directly and need no engine. The device cases
 * create the component in a test engine and read back the level and anti-aliasing it leaves.
 */
#include "game/settings/AutoGraphicsQualityController.h"
#include "platform/engine/device/QualitySettings.h"
#include "platform/engine/device/SystemInfo.h"
#include "support/SceneText.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using engine::QualitySettings;
using Choice = game::AutoGraphicsQualityController::Choice;

struct Memory {
  int mb;
  // The level, then whether its expensive changes may be applied too.
  Choice choice;
};

class QualityByMemory : public ::testing::TestWithParam<Memory> {};

TEST_P(QualityByMemory, TakesTheLevelOfTheHighestThresholdReached) {
  const Memory& c = GetParam();
  // For example, 2699 MB reaches 1800 but not 2700, so it takes level 3.
  EXPECT_EQ(game::AutoGraphicsQualityController::ChoiceFor(c.mb), c.choice) << c.mb << " MB";
}

// Each threshold and the megabyte below it.
INSTANTIATE_TEST_SUITE_P(Thresholds, QualityByMemory,
                         ::testing::Values(Memory{16000, {5, true}}, Memory{3600, {5, true}}, Memory{3599, {4, true}},
                                           Memory{2700, {4, true}}, Memory{2699, {3, true}}, Memory{1800, {3, true}},
                                           Memory{1799, {2, false}}, Memory{1500, {2, false}}, Memory{1499, {1, false}},
                                           Memory{1200, {1, false}}, Memory{1199, {0, false}}, Memory{0, {0, false}}));

struct Applied {
  int mb;
  int level;
  int samples; // the renderer's anti-aliasing afterwards, from 8 samples before
};

class QualityAtCreation : public ::testing::TestWithParam<Applied> {};

// The component applies its choice when its object is created: a level chosen without
// the expensive changes keeps the anti-aliasing the renderer had.
TEST_P(QualityAtCreation, AppliesTheLevelAndOnlyTheExpensiveChangesItMay) {
  const Applied& c = GetParam();
  testsupport::TestEngine test;
  engine::SystemInfo::SetSystemMemorySize(c.mb);
  // The same for each case, so only system memory varies.
  engine::SystemInfo::SetGraphicsMemorySize(512);
  // Must come before the object is added, since creation applies the choice; level 5 brings the 8
  // samples checked next.
  QualitySettings::SetQualityLevel(5);
  ASSERT_EQ(QualitySettings::AntiAliasing(), 8);
  testsupport::AddObject(*test.engine, R"({ "name": "Quality", "components": [
      { "type": "AutoGraphicsQualityController" } ] })");
  EXPECT_EQ(QualitySettings::GetQualityLevel(), c.level);
  EXPECT_EQ(QualitySettings::AntiAliasing(), c.samples);
}

// 2000 MB gives level 3 with expensive changes, so 8 samples drop to 2; 1600 MB gives level 2
// without them, so 8 stay.
INSTANTIATE_TEST_SUITE_P(Devices, QualityAtCreation,
                         ::testing::Values(Applied{4000, 5, 8}, Applied{2000, 3, 2}, Applied{1600, 2, 8},
                                           Applied{1000, 0, 8}));

} // namespace
