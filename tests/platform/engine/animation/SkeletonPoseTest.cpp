#include "platform/engine/animation/SkeletonPose.h"
#include "platform/engine/EngineTestSupport.h"
#include "platform/engine/animation/Animator.h"
#include "platform/engine/render/GltfFixture.h"
#include "platform/engine/render/ModelRenderer.h"

#include <gtest/gtest.h>

namespace enginetest {
namespace {

// The fixture model's clips: "Raise" turns the arm 0 -> 90 degrees about z over 1 s,
// "Snap" lowers the hips from y 1 to 0.8 at 0.5 s. The base layer starts on a state
// whose clip the model lacks; the upper layer (the arm and below) likewise.
const char* const kController = R"({
  "parameters": { "raise": false, "snap": false, "wave": false },
  "layers": [
    { "name": "Base", "states": [
        { "name": "Rest", "clip": "none", "length": 1, "loop": true },
        { "name": "Raise", "clip": "Raise", "length": 2 },
        { "name": "Snap", "clip": "Snap", "length": 0.5 } ],
      "transitions": [
        { "from": "any", "to": "Raise", "when": "raise", "duration": 0.5 },
        { "from": "any", "to": "Snap", "when": "snap", "duration": 0.5 } ] },
    { "name": "Upper", "states": [
        { "name": "Empty", "clip": "none", "length": 1, "loop": true },
        { "name": "Wave", "clip": "Raise", "length": 1 },
        { "name": "Duck", "clip": "Snap", "length": 1 } ],
      "transitions": [
        { "from": "Empty", "to": "Wave", "when": "wave", "duration": 0.25 },
        { "from": "Wave", "to": "Empty", "when": "wave", "is": false, "duration": 0.25 } ] } ] })";

const char* const kScene = R"({ "objects": [
  { "name": "Soldier", "components": [
      { "type": "Animator", "controller": "animators/test.json" },
      { "type": "ModelRenderer", "model": "models/fixture.gltf", "skeleton": "/Soldier/Skeleton" },
      { "type": "SkeletonPose", "upperBody": "Rig:Arm" } ],
    "children": [ { "name": "Skeleton", "children": [
      { "name": "Rig:Hips", "transform": { "position": [0, 1, 0] }, "children": [
        { "name": "Rig:Arm", "transform": { "position": [0.5, 0, 0] } } ] } ] } ] } ] })";

class SkeletonPoseTest : public ::testing::Test {
protected:
  SkeletonPoseTest() {
    test.Write("models/fixture.gltf", GltfFixture().Text());
    test.Write("animators/test.json", kController);
    test.SetScenes({{"Game", kScene}});
    EXPECT_TRUE(test.engine->scenes.LoadNow(0));
    soldier = FindByExactName("Soldier");
    animator = soldier->GetComponent<Animator>();
    arm = soldier->FindByPath("Skeleton/Rig:Hips/Rig:Arm");
    hips = soldier->FindByPath("Skeleton/Rig:Hips");
  }
  // The arm's turn about z, in degrees.
  float ArmDegrees() const {
    const glm::quat q = arm->transform.LocalRotation();
    return glm::degrees(2.0f * std::atan2(q.z, q.w));
  }

  EngineTest test;
  GameObject* soldier = nullptr;
  Animator* animator = nullptr;
  GameObject* arm = nullptr;
  GameObject* hips = nullptr;
};

// A cross-fade from a state without a clip into "Raise" (a 1 s clip played over a 2 s
// state): the arm's turn is the clip's turn at half the state's time, times the weight.
TEST_F(SkeletonPoseTest, CrossFadesIntoAClipByTheTransitionWeight) {
  test.Step(2);
  EXPECT_NEAR(ArmDegrees(), 0.0f, 1e-3f) << "no clip: the rest pose";
  animator->SetBool("raise", true);
  test.Step(); // the fade starts here and counts from the next frame
  ASSERT_TRUE(animator->IsInTransition());
  struct Case {
    int frames;       // after the fade started
    double weight;    // of "Raise"
    float armDegrees; // weight x 90 x (time / 2 s)
  } cases[] = {{15, 0.5, 0.5f * 90.0f * 0.125f}, {24, 0.8, 0.8f * 90.0f * 0.2f}, {30, 1.0, 90.0f * 0.25f}};
  int done = 0;
  for (const Case& c : cases) {
    test.Step(c.frames - done);
    done = c.frames;
    EXPECT_NEAR(animator->TransitionWeight(), c.weight, 1e-6) << c.frames;
    EXPECT_NEAR(ArmDegrees(), c.armDegrees, 0.05f) << c.frames;
  }
  EXPECT_FALSE(animator->IsInTransition());
  test.Seconds(2.0);
  EXPECT_NEAR(ArmDegrees(), 90.0f, 0.05f) << "a clip that does not loop holds its end";

  // From one clip into another: the arm goes back to rest as "Snap" takes over (Snap
  // does not move the arm), and the hips come down by the weight.
  animator->SetBool("raise", false);
  animator->SetBool("snap", true);
  test.Step();
  test.Step(15);
  EXPECT_NEAR(ArmDegrees(), 45.0f, 0.05f) << "half way: half of Raise's held 90 degrees";
  // Snap at 0.25 s still holds the hips at 1 (its step comes at 0.5 s).
  EXPECT_NEAR(hips->transform.LocalPosition().y, 1.0f, 1e-4f);
  test.Step(16);
  EXPECT_NEAR(ArmDegrees(), 0.0f, 0.05f);
  EXPECT_NEAR(hips->transform.LocalPosition().y, 0.8f, 1e-4f) << "past 0.5 s the step came";
}

// The upper layer moves only the bones from its `upperBody` down, over the base layer,
// fading in and out by its own weight.
TEST_F(SkeletonPoseTest, TheUpperLayerPosesOnlyItsBonesOverTheBase) {
  animator->SetBool("snap", true);
  test.Seconds(1.2);
  ASSERT_TRUE(animator->IsInState("Snap"));
  const float baseHips = hips->transform.LocalPosition().y;
  animator->SetBool("wave", true);
  test.Step();
  test.Step(15); // 0.25 s: the fade is over, Wave is 0.25 s into its 1 s clip
  EXPECT_NEAR(ArmDegrees(), 22.5f, 0.05f);
  EXPECT_NEAR(hips->transform.LocalPosition().y, baseHips, 1e-4f) << "the base still has the hips";
  // Playing a hips clip on the upper layer does not reach the hips.
  animator->Play("Duck", 1, 0.9);
  test.Step();
  EXPECT_NEAR(ArmDegrees(), 0.0f, 0.05f) << "Duck does not move the arm: it is at rest";
  animator->Play("Wave", 1, 0.5);
  test.Step();
  animator->SetBool("wave", false);
  test.Step();
  test.Step(8); // 8 of 15 frames out of Wave, which holds near 45 degrees
  const float fading = ArmDegrees();
  EXPECT_GT(fading, 10.0f);
  EXPECT_LT(fading, 30.0f);
  test.Step(10);
  EXPECT_NEAR(ArmDegrees(), 0.0f, 0.05f) << "faded out: the base's pose, which leaves the arm at rest";

  // The animator off (the ragdoll has the body): the bones stay where they are.
  arm->transform.SetLocalRotation(glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 0, 1)));
  animator->SetEnabled(false);
  test.Step(5);
  EXPECT_NEAR(ArmDegrees(), 30.0f, 0.05f);
}

} // namespace
} // namespace enginetest
