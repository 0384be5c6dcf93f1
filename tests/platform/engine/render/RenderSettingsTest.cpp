/*
 * Checks where fog and ambient light values come from: game code, a scene's own settings
 * component, the defaults, or a creation hook of the new scene. The fixture registers three scenes
 * and each test loads them by index, reading the result through the static RenderSettings calls.
 * The settings are shared by whatever scene is active, so a scene change has to reset them before
 * the new scene's own values go in.
 */
#include "platform/engine/EngineTestSupport.h"

#include "platform/engine/TypeDescription.h"
#include "platform/engine/render/RenderSettings.h"
#include "platform/engine/render/SceneRenderSettings.h"

#include <gtest/gtest.h>

namespace enginetest {

// Sets the fog density when its scene is created, as a scene controller would.
class FogOnCreateProbe : public Component {
public:
  static void Describe(TypeDescription<FogOnCreateProbe>&) {}

protected:
  void OnCreate() override { RenderSettings::SetFogDensity(0.2f); }
};
// Scene data names component types by string, so the Cave scene can only build this one once it is
// registered.
REGISTER_COMPONENT(FogOnCreateProbe);

namespace {

const char* const kFoggyMap = R"({ "objects": [
  { "name": "Lighting", "components": [ { "type": "SceneRenderSettings", "fog": true, "fogColor": "#102030",
      "fogDensity": 0.05, "ambientColor": [0.5, 0.5, 0.5] } ] },
  { "name": "Switch", "components": [ { "type": "Probe",
      "onPoke": [ { "target": "/Lighting", "call": "SetFog", "arg": false } ] } ] } ] })";
const char* const kPlain = R"({ "objects": [ { "name": "Menu", "components": [ { "type": "Probe" } ] } ] })";
const char* const kCave = R"({ "objects": [ { "name": "Cave", "components": [ { "type": "FogOnCreateProbe" } ] } ] })";

class SceneFog : public ::testing::Test {
protected:
  // The order here gives the indexes used below: 0 is Map, 1 is Menu and 2 is Cave.
  void SetUp() override { test.SetScenes({{"Map", kFoggyMap}, {"Menu", kPlain}, {"Cave", kCave}}); }
  EngineTest test;
};

TEST_F(SceneFog, GameCodeSwitchesItOnAndOff) {
  ASSERT_TRUE(test.engine->scenes.LoadNow(1));
  EXPECT_FALSE(RenderSettings::Fog());
  RenderSettings::SetFog(true);
  EXPECT_TRUE(RenderSettings::Fog());
  RenderSettings::SetFog(false);
  EXPECT_FALSE(RenderSettings::Fog());
}

TEST_F(SceneFog, ASceneStartsWithItsOwnSettingsAndSceneDataCanSwitchThem) {
  ASSERT_TRUE(test.engine->scenes.LoadNow(0));
  EXPECT_TRUE(RenderSettings::Fog());
  // Each pair of hex digits in "#102030" is one channel out of 255, so red is 16 / 255.
  EXPECT_EQ(RenderSettings::FogColor(), Color(0x10 / 255.0f, 0x20 / 255.0f, 0x30 / 255.0f));
  EXPECT_FLOAT_EQ(RenderSettings::FogDensity(), 0.05f);
  EXPECT_EQ(RenderSettings::AmbientColor(), Color(0.5f, 0.5f, 0.5f));

  FindByExactName("Switch")->GetComponent<Probe>()->onPoke.Invoke();
  EXPECT_FALSE(RenderSettings::Fog());
}

TEST_F(SceneFog, ASceneWithoutSettingsStartsFromTheDefaults) {
  ASSERT_TRUE(test.engine->scenes.LoadNow(0));
  // A value set by code during the old scene must not carry over either.
  RenderSettings::SetFogDensity(0.3f);
  test.engine->scenes.Load(1);
  // Load only asks for the change; the switch is checked after a frame has run, whereas LoadNow is
  // checked straight away.
  test.engine->Step();
  ASSERT_EQ(test.engine->scenes.ActiveName(), "Menu");
  EXPECT_FALSE(RenderSettings::Fog());
  EXPECT_FLOAT_EQ(RenderSettings::FogDensity(), RenderSettings::State{}.fogDensity);
}

TEST_F(SceneFog, WhatTheNewScenesCreationHooksSetIsKept) {
  ASSERT_TRUE(test.engine->scenes.LoadNow(0));
  test.engine->scenes.Load(2);
  test.engine->Step();
  ASSERT_EQ(test.engine->scenes.ActiveName(), "Cave");
  // This holds only if the reset comes before OnCreate runs; the other way round, the hook's 0.2
  // would be wiped.
  EXPECT_FLOAT_EQ(RenderSettings::FogDensity(), 0.2f);
}

TEST(FogValues, NegativeDensityCountsAsNone) {
  EngineTest test;
  RenderSettings::SetFogDensity(-1.0f);
  EXPECT_EQ(RenderSettings::FogDensity(), 0.0f);
}

} // namespace

} // namespace enginetest
