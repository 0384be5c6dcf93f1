#include "platform/kit/SoldierAnimation.h"
#include "KitTestSupport.h"
#include "platform/engine/World.h"
#include "platform/engine/animation/Animator.h"
#include "platform/engine/animation/SkeletonPose.h"
#include "platform/engine/render/ModelRenderer.h"
#include "platform/kit/ShooterManager.h"
#include "platform/kit/ShooterWeapon.h"
#include "platform/kit/ThirdPersonCamera.h"
#include "platform/kit/ThirdPersonController.h"
#include "platform/touch/TouchInput.h"

#include <gtest/gtest.h>

namespace kittest {
namespace {

const char* const kHand = "Skeleton/Rig:Hips/Rig:Spine/Rig:Spine1/Rig:Spine2/Rig:RightShoulder/Rig:RightArm/"
                          "Rig:RightForeArm/Rig:RightHand";

// The kit's soldier on the game's content: its model, animator and clips.
class SoldierAnimationTest : public ::testing::Test {
protected:
  SoldierAnimationTest() {
    test.Floor();
    test.Spawn("templates/kit/player_camera.json");
    soldier = &test.Spawn("templates/kit/soldier.json");
    animator = soldier->GetComponent<engine::Animator>();
    driver = soldier->GetComponent<kit::SoldierAnimation>();
    controller = soldier->GetComponent<kit::ThirdPersonController>();
    test.Seconds(0.5);
  }
  const std::string& Base() const { return animator->CurrentStateName(0); }
  const std::string& Upper() const { return animator->CurrentStateName(1); }

  KitTest test{KitTest::GameContent()};
  GameObject* soldier = nullptr;
  engine::Animator* animator = nullptr;
  kit::SoldierAnimation* driver = nullptr;
  kit::ThirdPersonController* controller = nullptr;
};

// What the soldier does picks the clips: standing, walking, running, in each stance.
TEST_F(SoldierAnimationTest, TheSoldiersMovesAndStancesPickTheBaseClips) {
  ASSERT_NE(driver, nullptr);
  EXPECT_EQ(Base(), "Idle");
  EXPECT_EQ(Upper(), "Empty");
  struct Case {
    const char* what;
    float forward; // the move stick
    bool sprint;
    int stance; // 0 standing, 1 crouched, 2 prone
    const char* state;
  } cases[] = {
      {"standing", 0.0f, false, 0, "Idle"},        {"walking", 0.3f, false, 0, "Walk"},
      {"running", 1.0f, false, 0, "Run"},          {"sprinting", 1.0f, true, 0, "Sprint"},
      {"crouched", 0.0f, false, 1, "CrouchIdle"},  {"crouched, moving", 1.0f, false, 1, "CrouchWalk"},
      {"lying down", 0.0f, false, 2, "ProneIdle"}, {"crawling", 1.0f, false, 2, "Crawl"},
  };
  for (const Case& c : cases) {
    controller->SetCrouchState(c.stance == 1);
    controller->SetProneState(c.stance == 2);
    touch::TouchInput::Current().SetAxis("Vertical", c.forward);
    if (c.sprint) {
      touch::TouchInput::Current().SetButtonDown("Sprint");
    } else {
      touch::TouchInput::Current().SetButtonUp("Sprint");
    }
    test.Seconds(1.0);
    EXPECT_EQ(Base(), c.state) << c.what << " at " << driver->Speed() << " m/s";
  }
  touch::TouchInput::Current().SetAxis("Vertical", 0.0f);
  touch::TouchInput::Current().SetButtonUp("Sprint");
}

// The gun sits on the right hand's mount and goes where the reload clip takes the hand;
// the skin's hand goes with the bone.
TEST_F(SoldierAnimationTest, TheGunFollowsTheHandThroughTheReloadClip) {
  kit::ShooterWeapon* gun = soldier->GetComponent<kit::ShooterManager>()->CurrentWeapon();
  ASSERT_NE(gun, nullptr);
  GameObject& hand = *soldier->FindByPath(kHand);
  const engine::ModelRenderer& model = *soldier->GetComponent<engine::ModelRenderer>();
  const int handNode = model.model->FindNode("Rig:RightHand");
  ASSERT_GE(handNode, 0);
  const auto skinHand = [&] {
    std::vector<glm::mat4> joints;
    model.SkinMatrices(0, joints);
    const auto& skin = model.model->Skins()[0];
    const auto j =
        static_cast<std::size_t>(std::find(skin.joints.begin(), skin.joints.end(), handNode) - skin.joints.begin());
    // Where the skin puts the point modelled at the hand's rest place.
    return glm::vec3(joints.at(j) * glm::vec4(glm::vec3(model.model->RestWorld(handNode)[3]), 1.0f));
  };
  const glm::vec3 held = gun->Owner().transform.Position();
  EXPECT_LT(glm::distance(skinHand(), hand.transform.Position()), 1e-3f);

  gun->ammoInClip = 3;
  gun->Reload();
  test.Seconds(0.1);
  EXPECT_EQ(Upper(), "Reload");
  test.Seconds(0.55); // half way through the clip: the gun tipped in towards the chest
  const glm::vec3 tipped = gun->Owner().transform.Position();
  EXPECT_GT(glm::distance(tipped, held), 0.05f) << "the gun moved with the hand";
  const glm::vec3 mount = glm::vec3(hand.transform.LocalToWorld() * glm::vec4(0.08f, 0.0f, 0.02f, 1.0f));
  EXPECT_LT(glm::distance(tipped, mount), 0.02f) << "on the hand's mount";
  EXPECT_LT(glm::distance(skinHand(), hand.transform.Position()), 1e-3f) << "the skin's hand is on the bone";

  test.Seconds(1.5);
  EXPECT_EQ(Upper(), "Empty") << "reloaded, the upper body goes back to the base clip";
  EXPECT_LT(glm::distance(gun->Owner().transform.Position(), held), 0.03f);
}

// Aiming, the soldier bends to where the camera looks, so the gun points up at what is
// above and down at what is below; lowering the gun, he straightens up again.
TEST_F(SoldierAnimationTest, TheAimFollowsTheCamerasPitch) {
  kit::ShooterWeapon* gun = soldier->GetComponent<kit::ShooterManager>()->CurrentWeapon();
  ASSERT_NE(gun, nullptr);
  auto* camera = engine::FindObjectOfType<kit::ThirdPersonCamera>();
  ASSERT_NE(camera, nullptr);
  const auto gunPitch = [&] {
    const glm::vec3 f = gun->Owner().transform.Forward();
    return glm::degrees(std::asin(std::clamp(f.y, -1.0f, 1.0f)));
  };
  touch::TouchInput::Current().SetButtonDown("LT");
  test.Seconds(1.0);
  ASSERT_EQ(Upper(), "Aim");
  const float level = gunPitch();
  EXPECT_NEAR(driver->AimPitch(), 0.0f, 2.0f);
  struct Case {
    float up; // degrees the camera looks up
  } cases[] = {{30.0f}, {-20.0f}, {0.0f}};
  for (const Case& c : cases) {
    camera->RotateCamera(0.0f, (camera->Pitch() + c.up) / camera->turnSensitivity);
    test.Seconds(1.0);
    EXPECT_NEAR(driver->AimPitch(), c.up, 1.0f);
    EXPECT_NEAR(gunPitch() - level, c.up, 4.0f) << "the gun points " << c.up << " degrees up";
  }
  camera->RotateCamera(0.0f, (camera->Pitch() + 30.0f) / camera->turnSensitivity);
  touch::TouchInput::Current().SetButtonUp("LT");
  test.Seconds(1.0);
  EXPECT_FLOAT_EQ(driver->AimBend(), 0.0f) << "not aiming: upright";
  EXPECT_EQ(soldier->GetComponent<engine::SkeletonPose>()->Bend(), 0.0f);
}

} // namespace
} // namespace kittest
