#include "game/settings/LookSettings.h"
#include "platform/engine/device/Application.h"
#include "platform/engine/device/DisplaySettings.h"
#include "platform/engine/device/QualitySettings.h"
#include "support/TestEngine.h"
#include "support/TestPrefs.h"

#include <gtest/gtest.h>

namespace {

struct Look {
  int fpsPreset;
  int shadows;
  int frameRate;  // the target afterwards, from 45 before
  bool shadowsOn; // afterwards, from on before
};

class StoredLook : public ::testing::TestWithParam<Look> {};

// The frame-rate buttons: 0 follows the screen (75 Hz here), 1 is 30, 2 is 60; the
// shadows buttons: 0 on, 1 off. An index no button stores changes nothing.
TEST_P(StoredLook, SetsTheFrameRateAndShadowsTheButtonsStand) {
  const Look& c = GetParam();
  testsupport::TestPrefs prefs;
  testsupport::TestEngine test;
  engine::DisplaySettings::SetRefreshRate(75);
  engine::Application::SetTargetFrameRate(45);
  engine::QualitySettings::SetShadows(true);
  prefs->SetInt("FPSPreset", c.fpsPreset);
  prefs->SetInt("Shadows", c.shadows);
  game::LookSettings::ApplyStored(*prefs);
  EXPECT_EQ(engine::Application::TargetFrameRate(), c.frameRate);
  EXPECT_EQ(engine::QualitySettings::Shadows(), c.shadowsOn);
}

INSTANTIATE_TEST_SUITE_P(Buttons, StoredLook,
                         ::testing::Values(Look{0, 0, 75, true}, Look{1, 1, 30, false}, Look{2, 0, 60, true},
                                           Look{3, 2, 45, true}, Look{-1, -1, 45, true}));

} // namespace
