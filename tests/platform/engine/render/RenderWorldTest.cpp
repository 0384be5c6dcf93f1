/*
 * Checks the lists a renderer would draw from: lights, mesh renderers and cameras that register
 * with the RenderWorld service as scene data or code creates them. The full lists keep hidden and
 * disabled components, while the live lists hold what should draw now. The fixture loads a scene
 * mixing both sorts, and the tests then change it or count frames without a window.
 */
#include "platform/engine/EngineTestSupport.h"

#include "platform/engine/LoadError.h"
#include "platform/engine/Log.h"
#include "platform/engine/render/Camera.h"
#include "platform/engine/render/Light.h"
#include "platform/engine/render/MeshRenderer.h"
#include "platform/engine/render/RenderWorld.h"

#include <gtest/gtest.h>

namespace enginetest {
namespace {

const char* const kBase = R"({ "objects": [
  { "name": "Sun", "components": [ { "type": "Light", "shadows": true, "intensity": 1.2 } ] },
  { "name": "Lamp", "components": [ { "type": "Light", "lightType": "spot", "spotAngle": 40, "range": 12 } ] },
  { "name": "Store", "active": false, "children": [
      { "name": "Bulb", "components": [ { "type": "Light", "lightType": "point" } ] } ] },
  { "name": "Crate", "components": [ { "type": "MeshRenderer" } ] },
  { "name": "Hidden", "components": [ { "type": "MeshRenderer", "enabled": false } ] },
  { "name": "Top", "components": [ { "type": "Camera", "depth": 2 } ] },
  { "name": "Low", "components": [ { "type": "Camera", "depth": -1 } ] } ] })";

class WhatThereIsToDraw : public ::testing::Test {
protected:
  void SetUp() override {
    test.SetScenes({{"Base", kBase}});
    ASSERT_TRUE(test.engine->scenes.LoadNow(0));
  }
  EngineTest test;
  // Declared after `test` because members are built in that order and this one needs the engine.
  RenderWorld& world = test.engine->Service<RenderWorld>();
};

TEST_F(WhatThereIsToDraw, ListsHoldEveryOneAndTheLiveListsOnlyWhatDraws) {
  EXPECT_EQ(world.Lights().size(), 3u);
  const auto lights = world.LiveLights();
  // Bulb is itself active but sits under the inactive Store, so it counts among the three lights
  // and not among the live ones.
  ASSERT_EQ(lights.size(), 2u);
  // Sun names no lightType in its data, so this also pins the default.
  EXPECT_EQ(lights[0]->lightType, LightType::Directional);
  EXPECT_TRUE(lights[0]->shadows);
  EXPECT_EQ(lights[1]->lightType, LightType::Spot);
  EXPECT_FLOAT_EQ(lights[1]->spotAngle, 40.0f);

  EXPECT_EQ(world.Renderers().size(), 2u);
  ASSERT_EQ(world.LiveRenderers().size(), 1u);
  EXPECT_EQ(world.LiveRenderers()[0]->Owner().name, "Crate");
}

TEST_F(WhatThereIsToDraw, CamerasDrawLowestDepthFirst) {
  const auto order = world.CamerasInDrawOrder();
  ASSERT_EQ(order.size(), 2u);
  // Top comes first in the scene data, so only sorting by depth, -1 before 2, puts Low ahead.
  EXPECT_EQ(order[0]->Owner().name, "Low");
  EXPECT_EQ(order[1]->Owner().name, "Top");
}

TEST_F(WhatThereIsToDraw, ListsFollowObjectsMadeAndRemoved) {
  GameObject& torch = CreateObject("Torch");
  torch.AddComponent<Light>().lightType = LightType::Point;
  EXPECT_EQ(world.LiveLights().size(), 3u);
  Destroy(FindByExactName("Sun"));
  EXPECT_EQ(world.LiveLights().size(), 2u) << "a destroyed light goes dark at once";
  test.engine->Step();
  // Four lights with Torch, less Sun: the full list is checked after a frame, the live list right
  // after Destroy.
  EXPECT_EQ(world.Lights().size(), 3u);
}

TEST_F(WhatThereIsToDraw, HeadlessRunsCountTheFramesThatWouldBeDrawn) {
  const auto before = world.FramesDrawn();
  test.engine->Run(3);
  EXPECT_EQ(world.FramesDrawn(), before + 3);
}

TEST(LightData, UnknownLightTypeIsRefused) {
  EngineTest test;
  test.SetScenes(
      {{"Odd",
        R"({ "objects": [ { "name": "Odd", "components": [ { "type": "Light", "lightType": "laser" } ] } ] })"}});
  // Must exist before the load, since the reason for a refusal goes to the log and LoadNow itself
  // only returns false.
  LogCapture log;
  EXPECT_FALSE(test.engine->scenes.LoadNow(0));
  EXPECT_TRUE(log.Contains("field Light.lightType: should be one of \"directional\", \"point\", \"spot\""))
      << log.Joined();
}

} // namespace
} // namespace enginetest
