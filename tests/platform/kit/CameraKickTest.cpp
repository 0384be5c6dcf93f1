/*
 * Fires a soldier's gun, or hurts the soldier, and measures how the third-person camera behind it
 * is kicked and shaken. KickedCamera builds the scene and sets the gun's recoil and shake, so that
 * a test can look at one of them with the other at zero. The tests then let time pass and check
 * that the view returns to the heading it had.
 */
#include "KitTestSupport.h"

#include "platform/kit/Damage.h"
#include "platform/kit/HealthController.h"
#include "platform/kit/ShooterManager.h"
#include "platform/kit/ShooterWeapon.h"
#include "platform/kit/ThirdPersonCamera.h"
#include "support/KitSoldier.h"

#include <gtest/gtest.h>

namespace kittest {
namespace {

// The kit's soldier with its gun drawn, and a camera behind it.
struct KickedCamera {
  KitTest test{Files{testsupport::KitGun()}};
  kit::ThirdPersonCamera* camera = nullptr;
  GameObject* soldier = nullptr;

  explicit KickedCamera(float recoil, float shake) {
    test.Floor();
    soldier = &test.Load(testsupport::KitSoldier());
    camera = test.Load(R"({ "name": "Eye", "components": [ { "type": "ThirdPersonCamera" } ] })")
                 .GetComponent<kit::ThirdPersonCamera>();
    test.Step(2);
    Gun().recoil = recoil;
    Gun().shake = shake;
    Gun().reserveAmmo = 100;
  }
  kit::ShooterWeapon& Gun() { return *soldier->GetComponent<kit::ShooterManager>()->CurrentWeapon(); }
  void Fire() {
    // Waits up to a second for the gun to be ready, so that shots in a row respect its fire rate.
    for (int wait = 0; wait < 60 && !Gun().CanShoot(); ++wait) {
      test.Step();
    }
    ASSERT_TRUE(Gun().Shoot(glm::vec3(0, 0, 1), soldier));
    test.Step();
  }
  // Degrees the camera looks above the heading it was turned to.
  float Above() const {
    // Pitch counts downwards, so it cancels the view's own angle: at a pitch of 10 with a kick of
    // 4 the view is at -6 degrees, and -6 + 10 leaves 4.
    const glm::vec3 forward = camera->Owner().transform.Forward();
    return glm::degrees(std::asin(forward.y)) + camera->Pitch();
  }
};

TEST(KitCameraKick, EachShotKicksTheViewByTheGunsRecoilAndItSettlesBackExactly) {
  struct Case {
    float recoil;
    int shots;
    float kicked; // degrees above the heading right after the last shot
  } cases[] = {{0.0f, 1, 0.0f}, {1.0f, 1, 1.0f}, {4.0f, 1, 4.0f}, {4.0f, 5, 8.0f} /* no more than maxRecoil */};
  // Five shots of 4 degrees would add up to 20, but the kick stops at 8. A new scene for each case
  // keeps one kick out of the next.
  for (const Case& c : cases) {
    KickedCamera k(c.recoil, 0.0f);
    ASSERT_NEAR(k.Above(), 0.0f, 1e-3f);
    for (int i = 0; i < c.shots; ++i) {
      k.Fire();
    }
    EXPECT_NEAR(k.camera->RecoilOffset(), c.kicked, 0.25f) << c.recoil << " x " << c.shots;
    EXPECT_NEAR(k.Above(), k.camera->RecoilOffset(), 0.05f) << "the view itself is kicked up";
    const float heading = k.camera->Pitch();
    k.test.Seconds(1.0);
    EXPECT_FLOAT_EQ(k.camera->RecoilOffset(), 0.0f) << c.recoil;
    EXPECT_NEAR(k.Above(), 0.0f, 1e-3f) << "back on its heading";
    EXPECT_FLOAT_EQ(k.camera->Pitch(), heading) << "the kick never moves the heading the player set";
  }
}

TEST(KitCameraKick, ShotsAndBlowsShakeTheViewAndTheShakeDiesAway) {
  KickedCamera k(0.0f, 0.5f);
  k.Fire();
  EXPECT_NEAR(k.camera->Shake(), 0.5f, 0.1f);
  k.test.Seconds(0.4);
  EXPECT_FLOAT_EQ(k.camera->Shake(), 0.0f) << "gone within its time";

  kit::Damage blow;
  blow.amount = 50.0f;
  k.soldier->GetComponent<kit::HealthController>()->TakeDamage(blow);
  k.test.Step();
  EXPECT_NEAR(k.camera->Shake(), 0.4f, 0.05f) << "half of a hundred health: half the hurt shake";
  k.test.Seconds(0.4);
  EXPECT_FLOAT_EQ(k.camera->Shake(), 0.0f);
  EXPECT_NEAR(k.Above(), 0.0f, 1e-3f);
}

TEST(KitCameraKick, TheSwayRepeatsExactlyRunAfterRun) {
  // Both calls build and destroy a world of their own, so exact equality shows that the sway
  // depends on nothing left over from an earlier run.
  auto sway = [] {
    KickedCamera k(0.0f, 1.0f);
    k.Fire();
    k.test.Step(3);
    return k.camera->Owner().transform.Rotation();
  };
  const glm::quat first = sway();
  EXPECT_EQ(first, sway());
}

} // namespace
} // namespace kittest
