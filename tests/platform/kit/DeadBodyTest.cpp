/*
 * Checks the copy of a soldier that DeadBody::Leave puts into the scene: which parts it takes
 * over, where they stand, whose materials they use, and when the copy fades away. Soldier builds
 * the source, with parts that belong in the copy and parts that must stay out. One test compares
 * the two trees and then destroys the soldier, to show that the copy stands on its own. The other
 * runs the clock to chosen moments of the fade.
 */
#include "KitTestSupport.h"

#include "platform/engine/render/Material.h"
#include "platform/engine/render/MeshRenderer.h"
#include "platform/kit/DeadBody.h"
#include "platform/kit/HealthController.h"
#include "platform/kit/ShooterWeapon.h"
#include "platform/physics/BoxCollider.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace kittest {
namespace {

// Makes a new Material at each call, so no two renderers start out sharing one.
Asset<Material> Cloth(const std::string& name) {
  return Asset<Material>("generated/" + name, std::make_shared<Material>(name));
}

// Returns the renderer so that the caller can go on to tint it.
MeshRenderer& Draw(GameObject& on, MeshShape mesh) {
  auto& renderer = on.AddComponent<MeshRenderer>();
  renderer.mesh = mesh;
  renderer.materials = {Cloth(on.name)};
  return renderer;
}

// A soldier of a few parts: hips with a hit box and a shape, a chest tinted red on its
// own copy of the material, a hidden pack, a gun in the hand, and an empty hand bone.
GameObject& Soldier() {
  GameObject& soldier = CreateObject("Soldier");
  soldier.tag = "Enemy";
  // A place off the origin, together with the tilt of the hips below, gives the pose check
  // something to catch: a copy that lost its position or rotation would not match.
  soldier.transform.SetPosition({3.0f, 0.0f, -2.0f});
  soldier.AddComponent<kit::HealthController>();
  GameObject& hips = soldier.AddChild("Hips");
  hips.transform.SetLocalPosition({0.0f, 0.3f, 0.0f});
  hips.transform.SetLocalEulerAngles({80.0f, 0.0f, 0.0f});
  hips.AddComponent<physics::BoxCollider>();
  Draw(hips.AddChild("Shape"), MeshShape::Box);
  GameObject& chest = hips.AddChild("Chest");
  chest.transform.SetLocalPosition({0.0f, 0.4f, 0.0f});
  Draw(chest, MeshShape::Sphere).SetColor(Color(1.0f, 0.0f, 0.0f));
  GameObject& pack = chest.AddChild("Pack");
  Draw(pack, MeshShape::Box);
  // The pack has a renderer like the chest, so being inactive is what keeps it out of the copy.
  pack.SetActive(false);
  GameObject& hand = chest.AddChild("Hand");
  hand.AddChild("Handler");
  GameObject& gun = hand.AddChild("Gun");
  // The gun is drawn too, yet the copy is expected to leave it out.
  gun.AddComponent<kit::ShooterWeapon>();
  Draw(gun, MeshShape::Box);
  return soldier;
}

// Lists the tree in the order VisitTree walks it; the test compares whole lists, so the order
// counts as well as the names.
std::vector<std::string> Paths(GameObject& root) {
  std::vector<std::string> paths;
  root.VisitTree([&](GameObject& o) { paths.push_back(o.Path()); });
  return paths;
}

TEST(KitDeadBody, TheCopyKeepsWhatIsDrawnWhereItIsAndNothingElse) {
  KitTest test;
  GameObject& level = CreateObject("Level");
  GameObject& soldier = Soldier();
  // Gives the soldier a parent, to show that the body is left beside it and not at the root of the
  // scene.
  soldier.SetParent(&level);
  test.Step();
  GameObject& body = kit::DeadBody::Leave(soldier).Owner();

  EXPECT_EQ(body.Parent(), &level);
  EXPECT_EQ(Paths(body), (std::vector<std::string>{"/Level/DeadBody", "/Level/DeadBody/Hips",
                                                   "/Level/DeadBody/Hips/Shape", "/Level/DeadBody/Hips/Chest"}))
      << "no hidden part, no gun, no bone that draws nothing";
  EXPECT_EQ(body.tag, "Untagged");
  EXPECT_EQ(body.GetComponentInChildren<physics::Collider>(), nullptr);
  EXPECT_EQ(body.GetComponent<kit::HealthController>(), nullptr);
  // World matrices take in the whole chain of parents, so an error in the root or the hips shows
  // up at the chest too.
  const glm::mat4 chestPose = soldier.FindByPath("Hips/Chest")->transform.LocalToWorld();
  const glm::mat4 copiedPose = body.FindByPath("Hips/Chest")->transform.LocalToWorld();
  for (int column = 0; column < 4; ++column) {
    for (int row = 0; row < 4; ++row) {
      EXPECT_NEAR(copiedPose[column][row], chestPose[column][row], 1e-5f);
    }
  }
  const MeshRenderer& chest = *body.FindByPath("Hips/Chest")->GetComponent<MeshRenderer>();
  EXPECT_EQ(chest.mesh, MeshShape::Sphere);
  EXPECT_EQ(chest.GetColor(), Color(1.0f, 0.0f, 0.0f)) << "its tint goes with it";
  EXPECT_EQ(body.FindByPath("Hips/Shape")->GetComponent<MeshRenderer>()->SharedMaterial(),
            soldier.FindByPath("Hips/Shape")->GetComponent<MeshRenderer>()->SharedMaterial())
      << "an untinted shape shares the soldier's material";

  // The soldier goes first and the tint is read again afterwards, which would fail if the body
  // borrowed the soldier's own material copy.
  Destroy(&soldier);
  test.Step();
  EXPECT_EQ(body.FindByPath("Hips/Chest")->GetComponent<MeshRenderer>()->GetColor(), Color(1.0f, 0.0f, 0.0f))
      << "the tint is the body's own, not the removed soldier's";
}

struct FadeCase {
  const char* name;
  // Zero means the body never fades: the first case still expects it whole after 300 seconds.
  float fadeAfter;
  double at; // seconds after the body was left
  bool there;
  // Not looked at when there is false.
  float opacity;
};

class KitDeadBodyFade : public ::testing::TestWithParam<FadeCase> {};

TEST_P(KitDeadBodyFade, TheBodyStaysOrFadesAsItsSettingsSay) {
  const FadeCase& c = GetParam();
  KitTest test;
  GameObject& soldier = Soldier();
  kit::DeadBody& body = kit::DeadBody::Leave(soldier);
  // Set after Leave has returned but before time runs, so the body has to heed values changed
  // after its creation.
  body.fadeAfter = c.fadeAfter;
  body.fadeTime = 2.0f;
  // The Ref can be asked whether the object still exists. The plain reference body cannot, hence
  // the early return before body is used again.
  const Ref<GameObject> left(&body.Owner());
  Destroy(&soldier);
  test.Seconds(c.at);
  ASSERT_EQ(static_cast<bool>(left), c.there);
  if (!c.there) {
    return;
  }
  // Over a fade of 2 seconds, one frame of 1/60 s changes the opacity by about 0.008, so the
  // tolerance allows a slip of two frames.
  EXPECT_NEAR(body.Opacity(), c.opacity, 0.02f);
  for (MeshRenderer* renderer : left->GetComponentsInChildren<MeshRenderer>()) {
    EXPECT_NEAR(renderer->GetColor().a, c.opacity, 0.02f) << renderer->Owner().Path();
  }
}

INSTANTIATE_TEST_SUITE_P(Fades, KitDeadBodyFade,
                         ::testing::Values(FadeCase{"StaysForGood", 0.0f, 300.0, true, 1.0f},
                                           FadeCase{"WholeUntilItsTime", 30.0f, 29.9, true, 1.0f},
                                           FadeCase{"HalfWayThroughItsFade", 30.0f, 31.0, true, 0.5f},
                                           FadeCase{"GoneOnceFaded", 30.0f, 32.1, false, 0.0f}),
                         [](const ::testing::TestParamInfo<FadeCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace kittest
