#include "KitTestSupport.h"

#include "platform/engine/Template.h"
#include "platform/kit/DamageReceiver.h"
#include "platform/kit/EquipArea.h"
#include "platform/kit/HealthController.h"
#include "platform/kit/Inventory.h"
#include "platform/kit/ItemManager.h"
#include "platform/kit/Ragdoll.h"
#include "platform/kit/ShooterInput.h"
#include "platform/kit/ShooterManager.h"
#include "platform/kit/ShooterWeapon.h"
#include "platform/kit/ThirdPersonCamera.h"
#include "platform/kit/ThirdPersonController.h"
#include "platform/physics/Rigidbody.h"
#include "platform/touch/TouchInput.h"

#include <gtest/gtest.h>

namespace kittest {
namespace {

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
  EXPECT_TRUE(gun->Owner().Parent()->IsChildOf(*soldier.FindByPath("Skeleton")));
  EXPECT_NEAR(soldier.transform.Position().y, 0.0f, 0.03f) << "on the floor";
  EXPECT_EQ(FindObjectOfType<kit::ThirdPersonCamera>()->target.Get(), &soldier);

  // Walk, then shoot from the hip: the rounds come out of the clip.
  touch::TouchInput::Current().SetAxis("Vertical", 1.0f);
  test.Seconds(1.0);
  EXPECT_GT(soldier.transform.Position().z, 2.0f);
  touch::TouchInput::Current().SetAxis("Vertical", 0.0f);
  touch::TouchInput::Current().SetButtonDown("RT");
  test.Seconds(0.5);
  EXPECT_LT(gun->ammoInClip, gun->clipSize);
}

TEST(KitSoldierTemplate, ItsHeadTakesTheHeadMultiplierAndItsDeathRagdollsItsHips) {
  KitTest test{KitTest::GameContent()};
  test.Floor();
  GameObject& soldier = test.Spawn("templates/kit/soldier.json");
  GameObject* head = nullptr;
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
  head->GetComponent<kit::DamageReceiver>()->TakeDamage(blow);
  EXPECT_FLOAT_EQ(health->CurrentHealth(), 60.0f);

  GameObject* hips = soldier.FindByPath("Skeleton/Rig:Hips");
  const float hipsHeight = hips->transform.Position().y;
  health->ChangeHealth(0.0f);
  EXPECT_TRUE(soldier.GetComponent<kit::Ragdoll>()->IsRagdollActive());
  test.Seconds(1.5);
  EXPECT_LT(hips->transform.Position().y, hipsHeight - 0.3f) << "the body fell";
  health->ChangeHealth(100.0f);
  test.Step();
  EXPECT_NEAR(hips->transform.Position().y, hipsHeight, 0.05f) << "revived, it stands again";
}

} // namespace
} // namespace kittest
