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
  int bloom;
  int frameRate;  // the target afterwards, from 45 before
  bool shadowsOn; // afterwards, from on before
  bool bloomOn;   // afterwards, from off before
};

class StoredLook : public ::testing::TestWithParam<Look> {};

// The frame-rate buttons: 0 follows the screen (75 Hz here), 1 is 30, 2 is 60; the
// shadows and bloom buttons: 0 on, 1 off. An index no button stores changes nothing.
TEST_P(StoredLook, SetsTheFrameRateAndShadowsTheButtonsStand) {
  const Look& c = GetParam();
  testsupport::TestPrefs prefs;
  testsupport::TestEngine test;
  engine::DisplaySettings::SetRefreshRate(75);
  engine::Application::SetTargetFrameRate(45);
  engine::QualitySettings::SetShadows(true);
  engine::QualitySettings::SetBloom(false);
  prefs->SetInt("FPSPreset", c.fpsPreset);
  prefs->SetInt("Shadows", c.shadows);
  prefs->SetInt("Bloom", c.bloom);
  game::LookSettings::ApplyStored(*prefs);
  EXPECT_EQ(engine::Application::TargetFrameRate(), c.frameRate);
  EXPECT_EQ(engine::QualitySettings::Shadows(), c.shadowsOn);
  EXPECT_EQ(engine::QualitySettings::Bloom(), c.bloomOn);
}

INSTANTIATE_TEST_SUITE_P(Buttons, StoredLook,
                         ::testing::Values(Look{0, 0, 0, 75, true, true}, Look{1, 1, 1, 30, false, false},
                                           Look{2, 0, 1, 60, true, false}, Look{3, 2, 2, 45, true, false},
                                           Look{-1, -1, -1, 45, true, false}));

} // namespace
