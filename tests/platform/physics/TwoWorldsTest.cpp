#include "PhysicsTestSupport.h"

#include <gtest/gtest.h>

namespace physicstest {
namespace {

// One engine's physics: a crate falling under its own gravity and a wall to aim at.
struct Side {
  explicit Side(float gravity) {
    Engine::Use use(*test.engine);
    Physics::SetGravity({0.0f, -gravity, 0.0f});
    crate = &test.Crate("Crate", {0.0f, 10.0f, 0.0f});
    wall = &test.Box("Wall", {0.0f, 1.0f, 5.0f}, {4.0f, 2.0f, 0.2f});
  }

  float Height() const { return crate->transform.Position().y; }
  // What a ray from the origin towards the wall meets in this engine's world.
  std::string Aimed() {
    Engine::Use use(*test.engine);
    RaycastHit hit;
    return Physics::Raycast({0.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 1.0f}, hit, 20.0f) ? hit.object->name : "(nothing)";
  }

  PhysicsTest test;
  GameObject* crate = nullptr;
  GameObject* wall = nullptr;
};

std::vector<float> FallAlone(float gravity, int frames) {
  Side side(gravity);
  std::vector<float> heights;
  for (int i = 0; i < frames; ++i) {
    side.test.Step();
    heights.push_back(side.Height());
  }
  return heights;
}

TEST(TwoWorlds, EachEngineSimulatesItsOwnBodiesAndForgetsOnlyItsOwnColliders) {
  constexpr int kFrames = 25;
  const std::vector<float> earthAlone = FallAlone(9.81f, kFrames);
  const std::vector<float> moonAlone = FallAlone(1.62f, kFrames);

  auto earth = std::make_unique<Side>(9.81f);
  auto moon = std::make_unique<Side>(1.62f);
  std::vector<float> earthHeights, moonHeights;
  for (int i = 0; i < kFrames; ++i) {
    earth->test.Step();
    moon->test.Step();
    earthHeights.push_back(earth->Height());
    moonHeights.push_back(moon->Height());
  }
  EXPECT_EQ(earthHeights, earthAlone);
  EXPECT_EQ(moonHeights, moonAlone);
  EXPECT_LT(earthHeights.back(), moonHeights.back());
  EXPECT_EQ(earth->Aimed(), "Wall");
  EXPECT_EQ(moon->Aimed(), "Wall");

  // The earth's wall goes: its own world lets it go, the moon's keeps its wall.
  {
    Engine::Use use(*earth->test.engine);
    Destroy(earth->wall);
  }
  earth->test.Step();
  EXPECT_EQ(earth->Aimed(), "(nothing)");
  EXPECT_EQ(moon->Aimed(), "Wall");

  // The moon's engine goes with its world; the earth's world carries on.
  moon.reset();
  const float before = earth->Height();
  earth->test.Step(5);
  EXPECT_LT(earth->Height(), before);
  {
    Engine::Use use(*earth->test.engine);
    earth->test.Box("New wall", {0.0f, 1.0f, 3.0f});
  }
  EXPECT_EQ(earth->Aimed(), "New wall");
}

} // namespace
} // namespace physicstest
