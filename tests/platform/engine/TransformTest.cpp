#include "platform/engine/Engine.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/World.h"
#include "support/TestEngine.h"

#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

namespace {

using engine::GameObject;
using engine::Transform;

// A chain of three: a grandparent, a parent and the child whose world values are read.
struct Chain {
  GameObject& top = engine::CreateObject("Top");
  GameObject& middle = top.AddChild("Middle");
  GameObject& leaf = middle.AddChild("Leaf");
};

// The world rotation and scale worked out up the chain from the local values alone.
glm::quat ChainRotation(const GameObject& o) {
  const GameObject* parent = o.Parent();
  return parent != nullptr ? glm::normalize(ChainRotation(*parent) * o.transform.LocalRotation())
                           : o.transform.LocalRotation();
}
glm::vec3 ChainScale(const GameObject& o) {
  const GameObject* parent = o.Parent();
  return parent != nullptr ? ChainScale(*parent) * o.transform.LocalScale() : o.transform.LocalScale();
}

struct Move {
  const char* what;
  std::function<void(Chain&)> apply;
};

// The world values are kept beside the world matrix: each move of the object or of an
// object above it, and a change of parent, must bring them up to date.
TEST(Transform, WorldRotationAndScaleFollowEveryMoveUpTheChain) {
  testsupport::TestEngine test;
  Chain chain;
  chain.top.transform.SetLocalEulerAngles({0, 30, 0});
  chain.middle.transform.SetLocalPosition({1, 0, 0});
  chain.leaf.transform.SetLocalEulerAngles({10, 0, 0});
  GameObject& other = engine::CreateObject("Other");
  other.transform.SetLocalEulerAngles({0, 0, 45});
  other.transform.SetLocalScale({3, 3, 3});

  const Move moves[] = {
      {"the object turns",
       [](Chain& c) {
         c.leaf.transform.Rotate({0, 20, 0});
       }},
      {"the parent turns",
       [](Chain& c) {
         c.middle.transform.SetLocalEulerAngles({0, 0, 90});
       }},
      {"the grandparent turns",
       [](Chain& c) {
         c.top.transform.SetRotation(Transform::FromEuler({5, 60, 0}));
       }},
      {"the grandparent grows",
       [](Chain& c) {
         c.top.transform.SetLocalScale({2, 1, 0.5f});
       }},
      {"the parent grows",
       [](Chain& c) {
         c.middle.transform.SetLocalScale({1, 4, 1});
       }},
      {"the parent moves under another object", [&other](Chain& c) { c.middle.SetParent(&other, false); }},
      {"the new grandparent turns",
       [&other](Chain&) {
         other.transform.Rotate({0, 90, 0});
       }},
      {"the parent goes back, keeping its world pose", [](Chain& c) { c.middle.SetParent(&c.top, true); }},
  };
  for (const Move& move : moves) {
    const std::uint64_t version = chain.leaf.transform.Version();
    move.apply(chain);
    EXPECT_NE(chain.leaf.transform.Version(), version) << move.what;
    const glm::quat expected = ChainRotation(chain.leaf);
    const glm::quat actual = chain.leaf.transform.Rotation();
    EXPECT_NEAR(std::abs(glm::dot(actual, expected)), 1.0f, 1e-5f) << move.what;
    const glm::vec3 scale = chain.leaf.transform.LossyScale();
    const glm::vec3 expectedScale = ChainScale(chain.leaf);
    for (int i = 0; i < 3; ++i) {
      EXPECT_NEAR(scale[i], expectedScale[i], 1e-5f) << move.what;
    }
    // The world matrix says the same.
    const glm::vec3 forward = glm::normalize(glm::vec3(chain.leaf.transform.LocalToWorld() * glm::vec4(0, 0, 1, 0)));
    const glm::vec3 turned = expected * glm::vec3(0, 0, 1);
    if (expectedScale.x == expectedScale.y && expectedScale.y == expectedScale.z) {
      EXPECT_NEAR(glm::dot(forward, turned), 1.0f, 1e-4f) << move.what;
    }
  }
  // Reading changes nothing.
  const std::uint64_t version = chain.leaf.transform.Version();
  chain.leaf.transform.Rotation();
  chain.top.transform.LossyScale();
  EXPECT_EQ(chain.leaf.transform.Version(), version);
}

} // namespace
