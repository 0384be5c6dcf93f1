/*
 * Checks the path and facing of an object with a RotateAround component by loading a small scene,
 * running game time and comparing its transform with worked-out values. The orbit cases share one
 * scene and differ in speed and duration; a separate test leaves the target out.
 */
#include "game/ambience/RotateAround.h"
#include "platform/engine/Engine.h"
#include "support/SceneText.h"
#include "support/TestEngine.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

namespace {

using testsupport::ObjectAt;

struct Orbit {
  const char* what;
  float speed;
  double seconds;
  // World position after the run. The camera starts 10 along x and 3 above the centre at (2, 5,
  // 0); a quarter turn takes the x offset to -10 along z, giving (2, 8, -10), with the height
  // kept.
  glm::vec3 position;
  float yaw; // degrees the object has turned about the vertical
};

class RotateAroundOrbit : public ::testing::TestWithParam<Orbit> {};

// The object circles the target's position about the world's vertical axis and turns
// with it, so it keeps facing the same way relative to the centre.
TEST_P(RotateAroundOrbit, TurnsAboutTheTargetBySpeedTimesGameTime) {
  const Orbit& o = GetParam();
  testsupport::TestEngine test;
  testsupport::LoadScene(*test.engine, R"({ "objects": [
    { "name": "Centre", "transform": { "position": [2, 5, 0] } },
    { "name": "Camera", "transform": { "position": [12, 8, 0] },
      "components": [ { "type": "RotateAround", "target": "/Centre", "speed": )" +
                                           std::to_string(o.speed) + R"( } ] } ] })");
  test.Seconds(o.seconds);
  const glm::vec3 at = ObjectAt("/Camera").transform.Position();
  EXPECT_NEAR(at.x, o.position.x, 1e-3f) << o.what;
  EXPECT_NEAR(at.y, o.position.y, 1e-3f) << o.what;
  EXPECT_NEAR(at.z, o.position.z, 1e-3f) << o.what;
  const glm::vec3 forward = ObjectAt("/Camera").transform.Forward();
  const glm::vec3 expected = glm::angleAxis(glm::radians(o.yaw), glm::vec3(0, 1, 0)) * glm::vec3(0, 0, 1);
  // The dot product of two unit vectors is 1 only when they point the same way; the tolerance of
  // 1e-4 allows a little under one degree.
  EXPECT_NEAR(glm::dot(forward, expected), 1.0f, 1e-4f) << o.what;
}

// The yaw is speed times seconds: -90 for 2 seconds is -180, which takes the x offset from 10 to
// -10 and so x to -8.
const Orbit kOrbits[] = {
    {"a quarter turn in a second", 90.0f, 1.0, {2, 8, -10}, 90.0f},
    {"half a turn backwards in two seconds", -90.0f, 2.0, {-8, 8, 0}, -180.0f},
    {"no speed", 0.0f, 1.0, {12, 8, 0}, 0.0f},
};
INSTANTIATE_TEST_SUITE_P(RotateAround, RotateAroundOrbit, ::testing::ValuesIn(kOrbits));

TEST(RotateAround, WithoutATargetItStaysPut) {
  testsupport::TestEngine test;
  testsupport::LoadScene(*test.engine, R"({ "objects": [
    { "name": "Camera", "transform": { "position": [12, 8, 0] },
      "components": [ { "type": "RotateAround", "speed": 90 } ] } ] })");
  test.Seconds(1.0);
  // The speed is not zero, so only the missing target can hold it still; a 90 degree turn about
  // the world's origin would bring x to 0.
  EXPECT_NEAR(ObjectAt("/Camera").transform.Position().x, 12.0f, 1e-5f);
}

} // namespace
