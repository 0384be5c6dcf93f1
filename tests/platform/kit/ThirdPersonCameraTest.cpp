#include "KitTestSupport.h"

#include "platform/engine/Screen.h"
#include "platform/engine/render/Camera.h"
#include "platform/kit/ThirdPersonCamera.h"
#include "platform/touch/TouchInput.h"

#include <gtest/gtest.h>

namespace kittest {
namespace {

constexpr const char* kHead = "Skeleton/Rig:Hips/Rig:Spine/Rig:Spine1/Rig:Spine2/Rig:Neck/Rig:Head";
constexpr const char* kChest = "Skeleton/Rig:Hips/Rig:Spine/Rig:Spine1";

// The soldier and the player's camera as the game has them, the soldier facing +z on
// a floor, `seconds` after the aim button is held down (or not).
struct AimingSoldier {
  KitTest test{KitTest::GameContent()};
  GameObject* soldier = nullptr;
  kit::ThirdPersonCamera* follow = nullptr;
  engine::Camera* camera = nullptr;

  void Start(bool aiming = true) {
    test.Floor();
    GameObject& eye = test.Spawn("templates/kit/player_camera.json");
    soldier = &test.Spawn("templates/kit/soldier.json");
    follow = eye.GetComponent<kit::ThirdPersonCamera>();
    camera = eye.GetComponent<engine::Camera>();
    camera->SetAspect(16.0f / 9.0f);
    test.Step();
    if (aiming) {
      touch::TouchInput::Current().SetButtonDown("LT");
    }
    test.Seconds(1.0);
  }
  glm::vec3 At(const char* path) const { return soldier->FindByPath(path)->transform.Position(); }
  // Share of the screen's width from the left edge where a point shows.
  float Across(const glm::vec3& world) const {
    return camera->WorldToScreenPoint(world).x / static_cast<float>(engine::Screen::Width());
  }
};

// Over the shoulder: the camera is well back from the head and the chest, and the
// soldier shows left of the screen's centre, small enough to leave the centre (where
// the reticle is) clear.
TEST(KitThirdPersonCamera, AimingOverTheShoulderKeepsItsDistanceFromTheSoldier) {
  AimingSoldier s;
  s.Start();
  ASSERT_EQ(s.follow->Zoom(), 1.0f);
  const glm::vec3 eye = s.follow->Owner().transform.Position();
  for (const char* part : {kHead, kChest}) {
    EXPECT_GT(glm::distance(eye, s.At(part)), 2.3f) << part << " is not in the camera's lap";
    EXPECT_GT(s.camera->WorldToScreenPoint(s.At(part)).z, 2.0f) << part << " is well in front of the camera";
  }
  const glm::vec3 right = s.soldier->transform.Right();
  const float chestHalfWidth = 0.21f;
  const float head = s.Across(s.At(kHead));
  EXPECT_GT(head, 0.2f) << "the head is not pushed to the screen's edge";
  EXPECT_LT(head, 0.45f) << "the head is off the centre";
  EXPECT_LT(s.Across(s.At(kChest) + right * chestHalfWidth), 0.45f) << "the chest leaves the centre clear";
  EXPECT_GT(s.Across(s.At(kChest) - right * chestHalfWidth), 0.1f) << "the chest does not fill the left third";
}

// A wall right behind the soldier: the camera comes in front of it, the ball it sweeps
// clear of the wall.
TEST(KitThirdPersonCamera, AWallBehindTheSoldierPullsTheCameraInFrontOfIt) {
  struct Case {
    const char* what;
    bool aiming;
  };
  for (const Case& c : {Case{"walking", false}, Case{"aiming", true}}) {
    AimingSoldier s;
    const float wallFront = -1.0f;
    s.test.Box("Wall", glm::vec3(0.0f, 2.0f, wallFront - 0.5f), glm::vec3(10.0f, 4.0f, 1.0f));
    s.Start(c.aiming);
    ASSERT_EQ(s.follow->Zoom(), c.aiming ? 1.0f : 0.0f);
    const glm::vec3 eye = s.follow->Owner().transform.Position();
    EXPECT_GT(eye.z, wallFront + s.follow->collisionRadius) << c.what << ": in front of the wall";
    EXPECT_LT(eye.z, s.soldier->transform.Position().z) << c.what << ": still behind the soldier";
    const glm::vec3 pivot = s.follow->Pivot(), wanted = s.follow->DesiredPosition();
    EXPECT_NEAR(glm::distance(pivot, eye) + glm::distance(eye, wanted), glm::distance(pivot, wanted), 1e-3f)
        << c.what << ": pulled in along its line from the pivot, not pushed aside";
  }
}

} // namespace
} // namespace kittest
