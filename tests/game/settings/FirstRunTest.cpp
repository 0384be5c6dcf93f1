#include "game/settings/FirstRunDefaults.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/device/Application.h"
#include "platform/engine/device/DisplaySettings.h"
#include "platform/engine/device/QualitySettings.h"
#include "platform/engine/ui/Image.h"
#include "support/SceneText.h"
#include "support/TestEngine.h"
#include "support/TestPrefs.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using engine::QualitySettings;

struct Default {
  const char* key;
  int value;
};

// Every setting the first run writes, with the value it writes on a device at quality
// level 3 ("High": 2 anti-aliasing samples, full-size textures).
const std::vector<Default> kDefaults = {
    {"QualityPreset", 3}, {"FPSPreset", 0},    {"Anti-Alias", 2},   {"TextureQuality", 0}, {"Bloom", 0},
    {"Shadows", 0},       {"Weather", 0},      {"1stTime", 1},      {"AutoShooting", 0},   {"MasterSound", 1},
    {"UISound", 1},       {"SFXSound", 1},     {"MusicSound", 1},   {"MasterVolume", 50},  {"UIVolume", 50},
    {"SFXVolume", 50},    {"MusicVolume", 50}, {"AimAssit", 0},     {"QuickRun", 0},       {"FixedJoy", 0},
    {"HideProne", 1},     {"AimSwipe", 50},    {"CameraSwipe", 50},
};

// The build list: the splash (its controller moving on at once) and a second scene.
class Splash : public ::testing::Test {
protected:
  Splash() {
    test.SetScenes({{"Splash", testsupport::SceneOf(R"([ { "name": "Splash", "components": [
                        { "type": "SplashLoading" } ] } ])")},
                    {"SignIn", testsupport::SceneOf(R"([ { "name": "SignIn" } ])")}});
  }

  // A launch: the splash is created, and its move happens at the end of the first frame.
  void Launch() {
    ASSERT_TRUE(test.engine->scenes.LoadNow(0));
    test.Step();
  }

  // Every first-run key set to a value the defaults never write.
  void SetEveryKeyTo(int value) {
    for (const Default& d : kDefaults) {
      prefs->SetInt(d.key, value);
    }
  }

  testsupport::TestPrefs prefs;
  testsupport::TestEngine test;
};

TEST_F(Splash, AFreshInstallHoldsEveryDefaultBeforeTheSecondSceneStarts) {
  QualitySettings::SetQualityLevel(3);
  ASSERT_TRUE(test.engine->scenes.LoadNow(0));
  for (const Default& d : kDefaults) {
    EXPECT_EQ(prefs->GetInt(d.key, -1), d.value) << d.key;
  }
  EXPECT_EQ(test.engine->scenes.ActiveIndex(), 0);
  test.Step();
  EXPECT_EQ(test.engine->scenes.ActiveIndex(), 1) << "the splash moves on at once";
}

TEST_F(Splash, ASecondLaunchWritesNothingAndStillMovesOn) {
  Launch();
  SetEveryKeyTo(7);
  prefs->SetInt("1stTime", 1);
  QualitySettings::SetQualityLevel(5);
  QualitySettings::SetAntiAliasing(8);
  Launch();
  for (const Default& d : kDefaults) {
    EXPECT_EQ(prefs->GetInt(d.key), d.key == std::string("1stTime") ? 1 : 7) << d.key;
  }
  EXPECT_EQ(QualitySettings::GetQualityLevel(), 5) << "nor is the renderer changed";
  EXPECT_EQ(QualitySettings::AntiAliasing(), 8);
  EXPECT_EQ(test.engine->scenes.ActiveIndex(), 1);
}

TEST_F(Splash, ClearingOnlyTheFirstTimeKeyRewritesEveryDefault) {
  Launch();
  SetEveryKeyTo(7);
  prefs->SetInt("1stTime", 0);
  QualitySettings::SetQualityLevel(3);
  Launch();
  for (const Default& d : kDefaults) {
    EXPECT_EQ(prefs->GetInt(d.key, -1), d.value) << d.key;
  }
}

struct Device {
  const char* what;
  int level;
  int samples; // the device's own anti-aliasing before the first run
  int storedAntiAlias;
  int storedTextures;
  int samplesAfter;
  int texturesAfter;
};

class FirstRunOnDevice : public Splash, public ::testing::WithParamInterface<Device> {};

// The graphics part stores what the renderer had and then applies the stored level;
// anti-aliasing stays on (2 samples) only when the device's own count was 1 or 2.
TEST_P(FirstRunOnDevice, StoresTheRenderersChoicesAndAppliesThem) {
  const Device& c = GetParam();
  QualitySettings::SetQualityLevel(c.level);
  QualitySettings::SetAntiAliasing(c.samples);
  engine::DisplaySettings::SetRefreshRate(75);
  Launch();
  EXPECT_EQ(prefs->GetInt("QualityPreset", -1), c.level);
  EXPECT_EQ(prefs->GetInt("Anti-Alias", -1), c.storedAntiAlias);
  EXPECT_EQ(prefs->GetInt("TextureQuality", -1), c.storedTextures);
  EXPECT_EQ(QualitySettings::GetQualityLevel(), c.level);
  EXPECT_EQ(QualitySettings::AntiAliasing(), c.samplesAfter);
  EXPECT_EQ(QualitySettings::TextureLimit(), c.texturesAfter);
  EXPECT_EQ(engine::Application::TargetFrameRate(), 75) << "the screen's refresh rate";
}

INSTANTIATE_TEST_SUITE_P(Levels, FirstRunOnDevice,
                         ::testing::Values(Device{"VeryLowTakesFullTextures", 0, 0, 0, 1, 0, 0},
                                           Device{"LowWithout", 1, 0, 0, 0, 0, 0},
                                           Device{"HighWithTwo", 3, 2, 2, 0, 2, 0},
                                           Device{"FourSamplesEndOff", 4, 4, 4, 0, 0, 0},
                                           Device{"EightSamplesEndOff", 5, 8, 8, 0, 0, 0}),
                         [](const auto& info) { return std::string(info.param.what); });

// With a hold, the splash stays on screen that long in real time, its loading bar
// filling, and then goes on; the settings are written at its creation all the same.
TEST(SplashHold, ShowsTheLoadingBarFillingThenGoesOn) {
  testsupport::TestPrefs prefs;
  testsupport::TestEngine test;
  test.SetScenes({{"Splash", testsupport::SceneOf(R"([
                     { "name": "Splash", "components": [ { "type": "SplashLoading", "holdSeconds": 1.0,
                       "loadingBar": "/Canvas/Bar" } ] },
                     { "name": "Canvas", "components": [ { "type": "Canvas" } ], "children": [
                       { "name": "Bar", "components": [ { "type": "Image", "imageType": "filled",
                         "fillMethod": "horizontal", "fillAmount": 0 } ] } ] } ])")},
                  {"SignIn", testsupport::SceneOf(R"([ { "name": "SignIn" } ])")}});
  ASSERT_TRUE(test.engine->scenes.LoadNow(0));
  EXPECT_EQ(prefs->GetInt("1stTime"), 1);
  test.Seconds(0.5);
  EXPECT_EQ(test.engine->scenes.ActiveIndex(), 0);
  const float half = testsupport::ComponentAt<engine::Image>("/Canvas/Bar").fillAmount;
  EXPECT_GT(half, 0.3f);
  EXPECT_LT(half, 0.7f);
  EXPECT_TRUE(test.StepUntil([&] { return test.engine->scenes.ActiveIndex() == 1; }, 0.6));
}

TEST(FirstRunDefaults, WritesOnlyWhileTheStoreNeverHadThem) {
  testsupport::TestPrefs prefs;
  testsupport::TestEngine test;
  EXPECT_TRUE(game::FirstRunDefaults::WriteIfFirstRun(*prefs));
  EXPECT_EQ(prefs->GetInt("CameraSwipe"), 50);
  prefs->SetInt("CameraSwipe", 80);
  EXPECT_FALSE(game::FirstRunDefaults::WriteIfFirstRun(*prefs));
  EXPECT_EQ(prefs->GetInt("CameraSwipe"), 80);
}

} // namespace
