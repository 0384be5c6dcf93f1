/*
 * Checks the soldier as the game's content describes it: its hit zones, its starting gear, its
 * death and its stances. The tests spawn the JSON templates, let frames pass so that components
 * start and poses settle, then compare bones, health and inventory with what was there before.
 * Bones are looked up by name or path, so the templates' hierarchy and these strings have to
 * change together. Stances are judged from bone positions in the world, which makes the checks
 * independent of how the pose is produced.
 */
#include "KitTestSupport.h"

#include "platform/engine/Template.h"
#include "platform/engine/animation/Animator.h"
#include "platform/kit/DamageReceiver.h"
#include "platform/kit/EquipArea.h"
#include "platform/kit/HealthController.h"
#include "platform/kit/Inventory.h"
#include "platform/kit/ItemManager.h"
#include "platform/kit/Ragdoll.h"
#include "platform/kit/ShooterInput.h"
#include "platform/kit/ShooterManager.h"
#include "platform/kit/ShooterWeapon.h"
#include "platform/kit/StancePose.h"
#include "platform/kit/ThirdPersonCamera.h"
#include "platform/kit/ThirdPersonController.h"
#include "platform/physics/Rigidbody.h"
#include "platform/touch/TouchInput.h"

#include <gtest/gtest.h>

namespace kittest {
namespace {

// The whole list is compared, so the order in which the search returns the zones counts as well as
// their names. Inactive objects are included, so a zone that is switched off is still listed.
TEST(KitSoldierTemplate, TheSkeletonHasTheFiveHitZonesOnItsRigBones) {
  KitTest test{KitTest::GameContent()};
  GameObject& skeleton = test.Spawn("templates/kit/skeleton.json");
  std::vector<std::string> zones;
  for (kit::DamageReceiver* r : skeleton.GetComponentsInChildren<kit::DamageReceiver>(Search::IncludeInactive)) {
    zones.push_back(r->Owner().name);
  }
  EXPECT_EQ(zones, (std::vector<std::string>{"Rig:Hips", "Rig:Spine", "Rig:Spine1", "Rig:Head", "Rig:HeadTop_End"}));
}

TEST(KitSoldierTemplate, LoadsAndStandsReadyWithItsGunInHand) {
  KitTest test{KitTest::GameContent()};
  test.Floor();
  test.Spawn("templates/kit/player_camera.json");
  GameObject& soldier = test.Spawn("templates/kit/soldier.json");
  test.Seconds(0.5);

  EXPECT_EQ(soldier.tag, "Player");
  // Null checks are gathered as bools because the components have different pointer types and
  // could not share one list otherwise.
  for (bool present :
       {soldier.GetComponent<kit::ThirdPersonController>() != nullptr,
        soldier.GetComponent<kit::ShooterInput>() != nullptr, soldier.GetComponent<kit::ShooterManager>() != nullptr,
        soldier.GetComponent<kit::ItemManager>() != nullptr, soldier.GetComponent<kit::HealthController>() != nullptr,
        soldier.GetComponent<kit::Ragdoll>() != nullptr, soldier.GetComponent<physics::Rigidbody>() != nullptr,
        soldier.FindByPath("Camera") != nullptr}) {
    EXPECT_TRUE(present);
  }
  auto* inventory = FindObjectOfType<kit::Inventory>();
  ASSERT_NE(inventory, nullptr);
  ASSERT_EQ(inventory->equipments.size(), 2u);
  kit::ShooterWeapon* gun = inventory->CurrentWeapon();
  ASSERT_NE(gun, nullptr) << "the start item is equipped";
  EXPECT_EQ(gun->Owner().name, "Rifle");
  EXPECT_EQ(gun->Owner().Parent()->name, "Handler");
  // Hanging somewhere below the skeleton is what makes the gun move with the bones; a child of the
  // soldier's root would stay still while the arms moved.
  EXPECT_TRUE(gun->Owner().Parent()->IsChildOf(*soldier.FindByPath("Skeleton")));
  EXPECT_NEAR(soldier.transform.Position().y, 0.0f, 0.03f) << "on the floor";
  EXPECT_EQ(FindObjectOfType<kit::ThirdPersonCamera>()->target.Get(), &soldier);

  // Walk, then shoot from the hip: the rounds come out of the clip.
  touch::TouchInput::Current().SetAxis("Vertical", 1.0f);
  test.Seconds(1.0);
  EXPECT_GT(soldier.transform.Position().z, 2.0f);
  touch::TouchInput::Current().SetAxis("Vertical", 0.0f);
  // The aim button is not touched in this test, so this is fire from the hip. The stick was
  // centred first, so the walk is over when the shooting starts.
  touch::TouchInput::Current().SetButtonDown("RT");
  test.Seconds(0.5);
  EXPECT_LT(gun->ammoInClip, gun->clipSize);
}

// Its death plays the death clip, then the body goes limp where the clip left it.
TEST(KitSoldierTemplate, ItsHeadTakesTheHeadMultiplierAndItsDeathPlaysTheClipThenRagdollsItsHips) {
  KitTest test{KitTest::GameContent()};
  test.Floor();
  GameObject& soldier = test.Spawn("templates/kit/soldier.json");
  GameObject* head = nullptr;
  // The head is searched for by name through the whole tree, so this test does not depend on the
  // bones between it and the root.
  soldier.VisitTree([&head](GameObject& o) {
    if (o.name == "Rig:Head") {
      head = &o;
    }
  });
  ASSERT_NE(head, nullptr);
  test.Step();
  auto* health = soldier.GetComponent<kit::HealthController>();
  kit::Damage blow;
  blow.amount = 20.0f;
  // The blow goes in through the head's receiver and not the health directly, so the multiplier
  // applies: 20 x 2 = 40, and 100 - 40 leaves 60.
  head->GetComponent<kit::DamageReceiver>()->TakeDamage(blow);
  EXPECT_FLOAT_EQ(health->CurrentHealth(), 60.0f);

  GameObject* hips = soldier.FindByPath("Skeleton/Rig:Hips");
  // Measured while the soldier is still alive, as the mark for both the fall and the standing up
  // again.
  const float hipsHeight = hips->transform.Position().y;
  health->ChangeHealth(0.0f);
  auto* ragdoll = soldier.GetComponent<kit::Ragdoll>();
  // A single frame after death: the animator already has its "dead" flag, while the ragdoll still
  // has to wait out its delay.
  test.Step();
  EXPECT_FALSE(ragdoll->IsRagdollActive()) << "the death clip first";
  EXPECT_TRUE(soldier.GetComponent<engine::Animator>()->GetBool("dead"));
  // The extra 0.1 s takes the clock past the delay, so the check does not sit on the very frame of
  // the change.
  test.Seconds(ragdoll->ragdollDelay + 0.1);
  EXPECT_TRUE(ragdoll->IsRagdollActive());
  test.Seconds(1.5);
  EXPECT_LT(hips->transform.Position().y, hipsHeight - 0.3f) << "the body fell";
  health->ChangeHealth(100.0f);
  // One frame is enough after the revival: the hips must be put back at once, not eased up from
  // the floor.
  test.Step();
  EXPECT_NEAR(hips->transform.Position().y, hipsHeight, 0.05f) << "revived, it stands again";
}

// The soldier shows its stance (its clips, or the box figure without them): crouched it bends at hips and
// knees with the torso upright over its feet; lying down it is flat on the ground,
// face down. It eases into a stance and stands up again as it was.
struct Figure {
  // World positions copied at one moment, so a figure taken earlier keeps its values while the
  // soldier moves on.
  glm::vec3 hips, knee, foot, neck, head;
};

// Follows only the right leg; the left is not measured. Each path is used without a null check, so
// a bone that is moved or renamed in the template must be changed here too.
Figure FigureOf(GameObject& soldier) {
  auto at = [&](const char* path) { return soldier.FindByPath(path)->transform.Position(); };
  return {at("Skeleton/Rig:Hips"), at("Skeleton/Rig:Hips/Rig:RightUpLeg/Rig:RightLeg"),
          at("Skeleton/Rig:Hips/Rig:RightUpLeg/Rig:RightLeg/Rig:RightFoot"),
          at("Skeleton/Rig:Hips/Rig:Spine/Rig:Spine1/Rig:Spine2/Rig:Neck"),
          at("Skeleton/Rig:Hips/Rig:Spine/Rig:Spine1/Rig:Spine2/Rig:Neck/Rig:Head")};
}

// Cosine of the angle between the segment a..b and the vertical.
float Upright(const glm::vec3& a, const glm::vec3& b) {
  // The absolute value makes the order of the two points irrelevant: 1 is vertical and 0 is flat.
  // 0.99 allows a lean of about 8 degrees, and below 0.6 means more than about 53 degrees from the
  // vertical. The points must differ, since a segment of no length has no direction.
  return std::abs(glm::normalize(b - a).y);
}

TEST(KitSoldierTemplate, TheBoxFigureBendsWhenCrouchingAndLiesFlatWhenProne) {
  KitTest test{KitTest::GameContent()};
  test.Floor();
  GameObject& soldier = test.Spawn("templates/kit/soldier.json");
  auto& c = *soldier.GetComponent<kit::ThirdPersonController>();
  test.Seconds(0.5);
  const Figure standing = FigureOf(soldier);
  EXPECT_GT(Upright(standing.hips, standing.foot), 0.99f) << "standing, the legs are straight under the hips";
  EXPECT_GT(Upright(standing.hips, standing.neck), 0.99f);

  c.Crouch();
  test.Step(2); // the cross-fade into the stance counts from the frame after it began
  // An early sample of the ease: the hips must be lower than before but by less than 0.2, while
  // the settled crouch below has to be more than 0.3 lower.
  const float firstHips = FigureOf(soldier).hips.y;
  EXPECT_LT(firstHips, standing.hips.y) << "it starts to sink";
  EXPECT_GT(firstHips, standing.hips.y - 0.2f) << "it eases down, it does not jump";
  test.Seconds(1.0);
  const Figure crouched = FigureOf(soldier);
  const glm::vec3 forward = soldier.transform.Forward();
  EXPECT_LT(crouched.hips.y, standing.hips.y - 0.3f) << "the hips sink";
  // Offsets are projected on the soldier's forward direction, so positive means in front and
  // negative behind, whichever way he faces.
  EXPECT_GT(glm::dot(crouched.knee - crouched.hips, forward), 0.25f) << "the thighs swing forward";
  EXPECT_LT(Upright(crouched.hips, crouched.knee), 0.6f) << "the hips bend";
  EXPECT_LT(glm::dot(crouched.foot - crouched.knee, forward), -0.1f) << "the knees bend the shins back";
  EXPECT_NEAR(crouched.foot.y, standing.foot.y, 0.03f) << "the feet stay on the ground";
  EXPECT_NEAR(glm::dot(crouched.foot - crouched.hips, forward), 0.0f, 0.15f) << "the hips stay over the feet";
  EXPECT_GT(Upright(crouched.hips, crouched.neck), 0.99f) << "the torso stays upright";
  // Holds only if the bones are turned and not scaled or shifted, which a check of angles alone
  // would miss.
  EXPECT_NEAR(glm::distance(crouched.hips, crouched.neck), glm::distance(standing.hips, standing.neck), 1e-3f)
      << "the torso keeps its length";

  // Goes down from the crouch, without standing up in between.
  c.Prone();
  test.Seconds(1.0);
  const Figure lying = FigureOf(soldier);
  for (const glm::vec3& part : {lying.hips, lying.knee, lying.foot, lying.neck, lying.head}) {
    EXPECT_LT(part.y, 0.3f) << "every part is near the ground";
    EXPECT_GT(part.y, -0.05f) << "and none is under it";
  }
  EXPECT_LT(Upright(lying.foot, lying.head), 0.1f) << "the body lies flat";
  EXPECT_GT(glm::dot(lying.head - lying.hips, forward), 0.5f) << "head first, where it faces";
  EXPECT_NEAR(glm::distance(lying.foot, lying.head), glm::distance(standing.foot, standing.head), 1e-3f)
      << "nothing telescopes";
  // The spine's forward axis points out of the chest, so a y near -1 means the chest faces the
  // ground. The flatness check above would pass for a body lying on its back too.
  const glm::vec3 face = soldier.FindByPath("Skeleton/Rig:Hips/Rig:Spine")->transform.Forward();
  EXPECT_LT(face.y, -0.9f) << "face down";

  // The crouch came before the prone, yet ending prone must lead to standing and not back to the
  // crouch, as the comparison with `standing` shows.
  c.SetProneState(false);
  test.Seconds(1.0);
  const Figure again = FigureOf(soldier);
  for (auto [now, was] : {std::pair{again.hips, standing.hips},
                          {again.knee, standing.knee},
                          {again.foot, standing.foot},
                          {again.head, standing.head}}) {
    // Within a millimetre of the first figure, so no remains of either stance may be left in the
    // bones after the second of easing.
    EXPECT_NEAR(glm::distance(now, was), 0.0f, 1e-3f) << "it stands as it stood";
  }
}

} // namespace
} // namespace kittest
