/*
 * Checks which camera the static lookups Camera::Main and Camera::Drawing pick as cameras are
 * switched, tagged, added and destroyed, and how a camera maps world points to the screen and
 * back. The SceneCameras tests load one JSON scene and change its objects by name, while the
 * CameraView tests build a single object in an engine without that scene. The lookups take no
 * engine argument, so an EngineTest stays alive around them.
 */
#include "platform/engine/EngineTestSupport.h"

#include "platform/engine/Screen.h"
#include "platform/engine/render/Camera.h"

#include <gtest/gtest.h>

namespace enginetest {
namespace {

// The gameplay scene's cameras: the player's camera tagged "MainCamera", the cut-scene
// camera above it, and a spare one on an inactive object.
const char* const kCameras = R"({ "objects": [
  { "name": "PlayerCamera", "tag": "MainCamera", "components": [ { "type": "Camera", "depth": 0 } ] },
  { "name": "CutSceneCamera", "components": [ { "type": "Camera", "depth": 5, "enabled": false } ] },
  { "name": "Spare", "active": false, "components": [ { "type": "Camera", "depth": 9 } ] },
  { "name": "Rig", "children": [
      { "name": "SecondMain", "tag": "MainCamera", "components": [ { "type": "Camera", "depth": -1 } ] } ] } ] })";

class SceneCameras : public ::testing::Test {
protected:
  void SetUp() override {
    test.SetScenes({{"Game", kCameras}});
    ASSERT_TRUE(test.engine->scenes.LoadNow(0));
  }
  // Also searches inactive objects, so that "Spare" can be reached. Neither result is checked for
  // null: the name must be in kCameras and its object must carry a Camera.
  Camera& Of(const char* name) { return *FindByExactName(name, Search::IncludeInactive)->GetComponent<Camera>(); }
  EngineTest test;
};

TEST_F(SceneCameras, MainIsTheFirstEnabledCameraTaggedMainCamera) {
  EXPECT_EQ(Camera::Main(), &Of("PlayerCamera"));
  Of("PlayerCamera").SetEnabled(false);
  EXPECT_EQ(Camera::Main(), &Of("SecondMain"));
  // Switching off the parent is enough: SecondMain's own flags stay as they were, yet its camera
  // no longer counts.
  FindByExactName("Rig")->SetActive(false);
  EXPECT_EQ(Camera::Main(), nullptr);
}

TEST_F(SceneCameras, MainFollowsTheTag) {
  GameObject& player = *FindByExactName("PlayerCamera");
  player.tag = "Untagged";
  EXPECT_EQ(Camera::Main(), &Of("SecondMain"));
}

TEST_F(SceneCameras, TheCameraOfHighestEnabledDepthDraws) {
  EXPECT_EQ(Camera::Drawing(), &Of("PlayerCamera")) << "the disabled and the inactive camera do not draw";
  Of("CutSceneCamera").SetEnabled(true);
  EXPECT_EQ(Camera::Drawing(), &Of("CutSceneCamera"));
  FindByExactName("Spare", Search::IncludeInactive)->SetActive(true);
  EXPECT_EQ(Camera::Drawing(), &Of("Spare"));
  // The default search finds Spare now because it was activated above. No frame runs before the
  // next check, so the lookup itself must pass over a destroyed camera.
  Destroy(FindByExactName("Spare"));
  EXPECT_EQ(Camera::Drawing(), &Of("CutSceneCamera")) << "a destroyed camera stops drawing at once";
  test.engine->Step();
  EXPECT_EQ(Camera::Drawing(), &Of("CutSceneCamera"));
}

TEST_F(SceneCameras, OfEqualDepthsTheLastInHierarchyOrderDrawsOnTop) {
  // Raises the depth from -1 to 0, a tie with PlayerCamera. SecondMain comes later in the scene,
  // so it wins.
  Of("SecondMain").depth = 0;
  EXPECT_EQ(Camera::Drawing(), &Of("SecondMain"));
}

TEST_F(SceneCameras, ACameraAddedDuringPlayIsFound) {
  GameObject& extra = CreateObject("Extra");
  extra.AddComponent<Camera>().depth = 3;
  EXPECT_EQ(Camera::Drawing(), extra.GetComponent<Camera>());
}

TEST(CameraView, PointsAheadLandOnTheScreenCentreAndRaysGoWhereTheCameraLooks) {
  EngineTest test;
  GameObject& o = CreateObject("Eye");
  o.transform.SetPosition({1, 2, 3});
  o.transform.SetEulerAngles({0, 90, 0}); // looking along +x
  Camera& camera = o.AddComponent<Camera>();
  const float cx = Screen::Width() / 2.0f, cy = Screen::Height() / 2.0f;

  // The eye is at x = 1 and looks along +x, so the point is 11 - 1 = 10 units ahead. The z that
  // comes back is this distance in world units, not a normalized depth.
  const glm::vec3 ahead = camera.WorldToScreenPoint({11, 2, 3});
  EXPECT_NEAR(ahead.x, cx, 1e-2);
  EXPECT_NEAR(ahead.y, cy, 1e-2);
  EXPECT_NEAR(ahead.z, 10.0f, 1e-4);
  const glm::vec3 right = camera.WorldToScreenPoint(glm::vec3(11, 2, 3) + o.transform.Right());
  EXPECT_GT(right.x, cx) << "the camera's right is the screen's right";
  const glm::vec3 up = camera.WorldToScreenPoint({11, 3, 3});
  EXPECT_GT(up.y, cy);
  EXPECT_LT(camera.WorldToScreenPoint({-9, 2, 3}).z, 0.0f) << "behind the camera";

  const Camera::Ray ray = camera.ScreenPointToRay({cx, cy});
  EXPECT_NEAR(ray.direction.x, 1.0f, 1e-4);
  // The ray starts on the near plane rather than at the eye, hence nearClip added to x = 1.
  EXPECT_NEAR(ray.origin.x, 1.0f + camera.nearClip, 1e-4);
  const Camera::Ray toRight = camera.ScreenPointToRay({cx + 100, cy});
  EXPECT_GT(glm::dot(toRight.direction, o.transform.Right()), 0.0f);
}

TEST(CameraView, AspectFollowsTheScreenUntilSet) {
  EngineTest test;
  Camera& camera = CreateObject("Eye").AddComponent<Camera>();
  EXPECT_FLOAT_EQ(camera.Aspect(), static_cast<float>(Screen::Width()) / Screen::Height());
  camera.SetAspect(1.7777778f);
  EXPECT_FLOAT_EQ(camera.Aspect(), 1.7777778f);
  camera.ResetAspect();
  EXPECT_FLOAT_EQ(camera.Aspect(), static_cast<float>(Screen::Width()) / Screen::Height());
}

} // namespace
} // namespace enginetest
