/*
 * Lets a follow camera run behind a soldier and checks where it ends up and how it gets there. The
 * fixture loads the same scene for each test, and the helper works out the wanted place from the
 * soldier's current position and facing. Long runs check the settled place; runs of a few frames
 * check single easing steps.
 */
#include "PlayerTestSupport.h"

#include "game/player/SmoothFollow.h"
#include "platform/engine/World.h"

#include <cmath>
#include <gtest/gtest.h>

namespace playertest {
namespace {

using game::SmoothFollow;

// A soldier facing along +x and a follow camera behind the origin.
const char* const kFollow = R"([
  { "name": "Soldier", "transform": { "position": [3, 1, 4], "rotation": [0, 90, 0] } },
  { "name": "Camera", "transform": { "position": [0, 0, -10] },
    "components": [ { "type": "SmoothFollow", "target": "/Soldier" } ] }
])";

// How far apart two headings are, in degrees (0..180).
float HeadingGap(float a, float b) {
  // Headings of 350 and 10 differ by 340, which is turned into the shorter 20.
  const float d = std::fmod(std::fabs(a - b), 360.0f);
  return d > 180.0f ? 360.0f - d : d;
}

class Follow : public PlayerFixture {
protected:
  void SetUp() override { Load(kFollow); }
  engine::Transform& Camera() { return Object("/Camera").transform; }
  engine::Transform& Soldier() { return Object("/Soldier").transform; }
  void ExpectBehindAndLookingAt(float distance, float height) {
    // At the start this is (-7, 6, 4): 10 behind a soldier at (3, 1, 4) who faces +x, and 5 above
    // him.
    const glm::vec3 wanted = Soldier().Position() - Soldier().Forward() * distance + glm::vec3(0, height, 0);
    const glm::vec3 at = Camera().Position();
    EXPECT_NEAR(at.x, wanted.x, 1e-2f);
    EXPECT_NEAR(at.y, wanted.y, 1e-2f);
    EXPECT_NEAR(at.z, wanted.z, 1e-2f);
    const glm::vec3 toSoldier = glm::normalize(Soldier().Position() - at);
    // A dot product of 0.9999 allows an error of about 0.8 degrees.
    EXPECT_GT(glm::dot(Camera().Forward(), toSoldier), 0.9999f) << "it looks at the soldier";
  }
};

TEST_F(Follow, SettlesBehindItsTargetAtTheSetDistanceAndHeight) {
  // At 4 % a step, 300 fixed steps leave almost nothing of the way, well within the tolerance of
  // 0.01.
  Seconds(6);
  ExpectBehindAndLookingAt(10.0f, 5.0f);
  EXPECT_FALSE(Get<SmoothFollow>("/Camera").isCam) << "switched off when the scene starts";

  Soldier().SetEulerAngles({0, -45, 0});
  Soldier().SetPosition({-5, 2, 0});
  Seconds(6);
  ExpectBehindAndLookingAt(10.0f, 5.0f);
}

TEST_F(Follow, ReversedItComesCloserAndLower) {
  Call("/Camera", "SmoothFollow", "PositionReverse");
  Seconds(6);
  ExpectBehindAndLookingAt(7.0f, 2.0f);
}

TEST_F(Follow, TheHeightEasesInRatherThanJumping) {
  // Two steps would reach about 0.47: 0.24 after the first, then 4 % of the remaining 5.76.
  Frames(3); // a fixed step or two
  const float y = Camera().Position().y;
  EXPECT_GT(y, 0.0f);
  EXPECT_LT(y, 1.0f) << "the wanted height is 6, a step covers 4 % of the way";
}

TEST_F(Follow, ItSwingsRoundTheShorterWay) {
  Soldier().SetEulerAngles({0, -170, 0});
  Camera().SetEulerAngles({0, 170, 0});
  // Going the long way round, 6 % of 340 degrees would leave a gap of about 40 instead of 18.8.
  Frames(2); // one fixed step of 0.02 s: 6 % of the 20 degrees between them
  const float heading = Camera().EulerAngles().y;
  EXPECT_NEAR(HeadingGap(heading, -170.0f), 18.8f, 0.1f) << "heading " << heading;
}

TEST_F(Follow, WithoutATargetItStaysWhereItIs) {
  // After one second the camera is still on its way, so following a remembered position would move
  // it visibly below.
  Seconds(1);
  engine::Destroy(&Object("/Soldier"));
  Frames(1);
  const glm::vec3 before = Camera().Position();
  Seconds(1);
  EXPECT_EQ(Camera().Position(), before);
}

TEST_F(Follow, SceneDataSwitchesItsCameraFlag) {
  // Starting the scene switches the flag off, so that has to happen before it is switched on here.
  Frames(1);
  Call("/Camera", "SmoothFollow", "isCamTrue");
  EXPECT_TRUE(Get<SmoothFollow>("/Camera").isCam);
  Call("/Camera", "SmoothFollow", "isCamFalse");
  EXPECT_FALSE(Get<SmoothFollow>("/Camera").isCam);
}

} // namespace
} // namespace playertest
