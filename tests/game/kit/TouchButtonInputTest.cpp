/*
 * Drives a soldier through the touch controls and checks what reaches the kit: movement, sprint,
 * stance, weapon, camera and fire. A test builds a JSON scene from options, loads it and runs one
 * frame, then sets touch axes, pointer positions or flags on the button controller. Running
 * further frames lets the controls read that input and pass it on, so the results are read from
 * the controller, camera, shooter manager or mission after those frames. Axes and pointers hold
 * their value from frame to frame, which is why tests put them back at the end.
 */
#include "GameKitTestSupport.h"

#include "game/data/PrefKeys.h"
#include "game/kit/TouchButtonInput.h"
#include "game/kit/VariablesController.h"
#include "game/player/ButtonController.h"
#include "game/player/Touch_Pad.h"
#include "platform/engine/Input.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"
#include "platform/engine/device/Application.h"
#include "platform/kit/Inventory.h"
#include "platform/kit/ShooterInput.h"
#include "platform/kit/ShooterManager.h"
#include "platform/kit/ShooterWeapon.h"
#include "platform/kit/ThirdPersonCamera.h"
#include "platform/kit/ThirdPersonController.h"
#include "platform/touch/TouchInput.h"
#include "support/Finger.h"
#include "support/KitSoldier.h"

#include <cmath>

namespace gamekittest {
namespace {

using game::ButtonController;
using kit::ThirdPersonController;

// What stands five metres in front of the soldier's eyes, where its aim rests.
enum class InTheAim {
  Nothing,
  EnemyBone,   // a bone of a soldier whose ShooterAI is on an object tagged "Enemy"
  EnemyObject, // an object tagged "Enemy" itself
  OtherBone,   // a bone of a soldier that is not tagged "Enemy"
  PlainCrate,  // an untagged box
};

// Chooses the optional parts of the scene. The defaults give a soldier with the button controller,
// but no camera, no look pad and nothing in its aim.
struct SceneOptions {
  bool buttons = true;
  bool camera = false;
  bool lookPad = false;
  bool screenPad = false; // the look pad over the right half of the screen, on a canvas
  InTheAim aim = InTheAim::Nothing;
};

// Returns a JSON fragment that begins with a comma, ready to be appended to an objects array that
// already has entries, or an empty text for Nothing. The box is one metre deep and centred five
// metres out, so its near face is at 4.5 metres.
std::string Target(InTheAim aim) {
  const std::string bone = R"({ "name": "Bone", "transform": { "position": [0, 1.6, 5] },
      "components": [ { "type": "BoxCollider", "size": [1, 1, 1] } ] })";
  // The tag and the ShooterAI sit on the root while the collider sits on the untagged child. A ray
  // therefore meets an object without the tag, and telling friend from enemy takes a look at the
  // soldier above the bone.
  const auto soldier = [&bone](const std::string& tag) {
    return R"(, { "name": "Target", "tag": ")" + tag +
           R"(", "components": [ { "type": "ShooterAI", "runOnStart": false, "targetTag": "" } ],
        "children": [ )" +
           bone + " ] }";
  };
  switch (aim) {
  case InTheAim::Nothing:
    return "";
  case InTheAim::EnemyBone:
    return soldier("Enemy");
  case InTheAim::OtherBone:
    return soldier("Untagged");
  case InTheAim::EnemyObject:
    return R"(, { "name": "Target", "tag": "Enemy", "transform": { "position": [0, 1.6, 5] },
        "components": [ { "type": "BoxCollider", "size": [1, 1, 1] } ] })";
  case InTheAim::PlainCrate:
    return R"(, { "name": "Target", "transform": { "position": [0, 1.6, 5] },
        "components": [ { "type": "BoxCollider", "size": [1, 1, 1] } ] })";
  }
  // The listed values have returned by now; this gives the function a result on the path after the
  // switch.
  return "";
}

// A soldier on flat ground with a five-round gun in hand and the touch controls on its
// shooter input; the gameplay buttons, the swipe distances, and the mission controller
// (kept inactive: only its automatic-shooting switch matters here).
std::string SoldierScene(const SceneOptions& o) {
  // The floor box is one metre high and centred at -0.5, which puts its top at height 0. Each
  // optional part below starts with its own comma, so any combination joins into a valid list.
  std::string scene = R"({ "objects": [
    { "name": "Floor", "transform": { "position": [0, -0.5, 0] },
      "components": [ { "type": "BoxCollider", "size": [100, 1, 100] } ] },
    )" + testsupport::KitSoldier(R"({ "type": "TouchButtonInput" })") +
                      R"(,
    { "name": "Utility", "components": [ { "type": "VariablesController" } ] },
    { "name": "Mission", "components": [ { "type": "KitTestMission" } ] })";
  if (o.buttons) {
    scene += R"(, { "name": "Controls", "components": [ { "type": "ButtonController" } ] })";
  }
  if (o.camera) {
    scene += R"(, { "name": "Camera", "components": [ { "type": "ThirdPersonCamera" } ] })";
  }
  // This pad has no canvas or rectangle; the test that uses it hands it a drag event directly. The
  // screen pad below is the one that real pointers can hit.
  if (o.lookPad) {
    scene +=
        R"(, { "name": "LookPad", "components": [ { "type": "Image", "acceptsHits": true }, { "type": "Touch_Pad" } ] })";
  }
  if (o.screenPad) {
    // The anchors run from the middle to the right edge and over the full height. With a size of
    // zero added, the pad covers just that half, so a pointer pressed at its centre lands on it.
    scene += R"(, { "name": "Canvas", "components": [ { "type": "Canvas" } ], "children": [
        { "name": "LookPad", "components": [
            { "type": "UiRect", "anchorMin": [0.5, 0], "anchorMax": [1, 1], "size": [0, 0] },
            { "type": "Image", "acceptsHits": true }, { "type": "Touch_Pad" } ] } ] })";
  }
  return scene + Target(o.aim) + " ] }";
}

// Builds the scene for a test and gives short access to the parts it watches. It also restores the
// application's target frame rate, a setting that outlives a loaded scene.
class TouchControls : public GameKitFixture {
protected:
  void TearDown() override {
    // Without an engine there is no application setting to put back.
    if (engine) {
      engine::Application::SetTargetFrameRate(frameRate);
    }
  }

  void Start(const SceneOptions& options = {}) {
    Scenes({SoldierScene(options)}, {testsupport::KitGun()});
    // Must be read before the scene loads: the scene contains a VariablesController, which sets
    // its own frame rate cap when it starts, and TearDown would otherwise restore that cap.
    frameRate = engine::Application::TargetFrameRate();
    Load(0);
    Frames(1);
  }

  KitTestMission& Mission() { return Get<KitTestMission>("/Mission"); }
  ThirdPersonController& Controller() { return Get<ThirdPersonController>("/Soldier"); }
  ButtonController& Buttons() { return Get<ButtonController>("/Controls"); }
  kit::ShooterManager& Manager() { return Get<kit::ShooterManager>("/Soldier"); }
  touch::TouchInput& Touch() { return touch::TouchInput::Current(); }
  // Follows the current weapon without a check, so it needs a soldier with a gun in hand, as the
  // scene provides.
  int ShotsFired() { return Manager().CurrentWeapon()->ShotsFired(); }

  // Stands the soldier as the case asks.
  void Stance(bool crouching, bool prone) {
    Controller().SetCrouchState(crouching);
    Controller().SetProneState(prone);
  }

  int frameRate = -1;
};

// ---- movement ----

struct AutoRunCase {
  // Becomes the suffix of the generated test name, so it has to be unique within the suite and
  // made of letters and digits.
  const char* name;
  bool crouching;
  bool prone;
  bool sprintBefore;
  bool sprintAfter;
};

class AutoRun : public TouchControls, public ::testing::WithParamInterface<AutoRunCase> {};

TEST_P(AutoRun, RunsAtFullForwardInputAndSprintsOnlyOnFoot) {
  const AutoRunCase& c = GetParam();
  Start();
  Stance(c.crouching, c.prone);
  Controller().Sprint(c.sprintBefore);
  Buttons().isAutoRunning = true;
  // With the stick at rest, a forward input of 1 can only come from auto-run. The sideways value
  // still comes from the stick.
  Touch().SetAxis("Vertical", 0.0f);
  Touch().SetAxis("Horizontal", -0.4f);
  Frames(1);
  EXPECT_EQ(Controller().forwardInput, 1.0f);
  EXPECT_FLOAT_EQ(Controller().sidewaysInput, -0.4f);
  // On foot, auto-run switches the sprint on. Crouching or prone it leaves the sprint as it found
  // it: off stays off, and in the CrouchingAlreadySprinting row on stays on.
  EXPECT_EQ(Controller().sprintState, c.sprintAfter);
  EXPECT_EQ(Controller().IsCrouching(), c.crouching) << "auto-run does not change the stance";
  Touch().SetAxis("Horizontal", 0.0f);
}

INSTANTIATE_TEST_SUITE_P(GameKit, AutoRun,
                         ::testing::Values(AutoRunCase{"Standing", false, false, false, true},
                                           AutoRunCase{"Crouching", true, false, false, false},
                                           AutoRunCase{"CrouchingAlreadySprinting", true, false, true, true},
                                           AutoRunCase{"Prone", false, true, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TouchControls, WithoutAutoRunTheStickMovesAndSprintIsLetGo) {
  Start();
  // Starts with the sprint on, so that the false below shows it being let go and not merely never
  // set.
  Controller().Sprint(true);
  Touch().SetAxis("Vertical", 0.5f);
  Touch().SetAxis("Horizontal", 0.25f);
  Frames(1);
  EXPECT_FLOAT_EQ(Controller().forwardInput, 0.5f);
  EXPECT_FLOAT_EQ(Controller().sidewaysInput, 0.25f);
  EXPECT_FALSE(Controller().sprintState);
  Touch().SetAxis("Vertical", 0.0f);
  Touch().SetAxis("Horizontal", 0.0f);
}

TEST_F(TouchControls, WithoutAButtonControllerTheMovementIsLeftAsItWas) {
  Start({.buttons = false});
  // The instance is static, so this makes sure no controller from another scene is still
  // registered before the test relies on its absence.
  ASSERT_FALSE(ButtonController::Instance);
  // Sets values that differ from both rest and the full stick below. If the controls wrote any
  // movement in the two frames, one of them would change.
  Controller().SetMovementInput(0.3f, 0.2f);
  Controller().Sprint(true);
  Touch().SetAxis("Vertical", 1.0f);
  Frames(2);
  EXPECT_FLOAT_EQ(Controller().forwardInput, 0.3f);
  EXPECT_FLOAT_EQ(Controller().sidewaysInput, 0.2f);
  EXPECT_TRUE(Controller().sprintState);
  Touch().SetAxis("Vertical", 0.0f);
}

struct SwipeCase {
  const char* name;
  bool crouching;
  bool prone;
  bool autoRun;
  // The sign gives the direction and the size gives the distance. The 250 and -250 rows both
  // sprint, so a swipe up counts like a swipe down.
  float travel;      // pixels the finger goes down the screen (negative: up)
  // Matters for a soldier on foot: a travel of 150 sprints at a setting of 100 and does not at
  // 400. The crouching and prone rows leave it at 100 and still need longer swipes.
  float walkSetting; // VariablesController's walking distance
  bool sprints;
};

class SwipeToSprint : public TouchControls, public ::testing::WithParamInterface<SwipeCase> {};

// The rows bracket the distance for each stance. Crouching, exactly 200 pixels is not enough but
// 250 is; prone, 250 is not enough but 350 is. Standing up is part of the sprint, so a swipe that
// falls short must also leave the stance alone.
TEST_P(SwipeToSprint, ALongEnoughSwipeWithTheStickForwardStandsTheSoldierUpAndSprints) {
  const SwipeCase& c = GetParam();
  Start();
  game::VariablesController::Instance->touchSensitivityWalk = c.walkSetting;
  Stance(c.crouching, c.prone);
  Buttons().isAutoRunning = c.autoRun;
  Touch().SetAxis("Vertical", 1.0f);
  // The log line tells a sprint started by a swipe from one that auto-run switched on, which the
  // sprint state alone cannot do.
  engine::LogCapture log;
  engine::Input& fingers = engine::Input::Current();
  fingers.PressPointer(3, glm::vec2(600.0f, 500.0f));
  // The finger needs a frame at its starting point, with the stick already forward, so that there
  // is a start to measure the travel from.
  Frames(1);
  EXPECT_FALSE(log.Contains("Sprint Started")) << "a finger that only came down";
  // Screen heights grow upwards, so travel is subtracted: 250 ends at 250, and -250 ends at 750.
  fingers.MovePointer(3, glm::vec2(600.0f, 500.0f - c.travel));
  Frames(1);
  EXPECT_EQ(log.Count("Sprint Started"), c.sprints ? 1u : 0u);
  // Auto-run by itself also sprints a soldier on foot, so the state can be true there without a
  // swipe. That is the second half of the condition.
  EXPECT_EQ(Controller().sprintState, c.sprints || (c.autoRun && !c.crouching && !c.prone));
  if (c.sprints) {
    EXPECT_FALSE(Controller().IsCrouching());
    EXPECT_FALSE(Controller().IsProne());
  } else {
    EXPECT_EQ(Controller().IsCrouching(), c.crouching);
    EXPECT_EQ(Controller().IsProne(), c.prone);
  }
  // Releases where the finger ended, so the release adds no travel, and the last frame lets the
  // input take in both the release and the resting stick.
  fingers.ReleasePointer(3, glm::vec2(600.0f, 500.0f - c.travel));
  Touch().SetAxis("Vertical", 0.0f);
  Frames(1);
}

INSTANTIATE_TEST_SUITE_P(
    GameKit, SwipeToSprint,
    ::testing::Values(SwipeCase{"AutoRunCrouchingDown250", true, false, true, 250.0f, 100.0f, true},
                      SwipeCase{"AutoRunCrouchingUp250", true, false, true, -250.0f, 100.0f, true},
                      SwipeCase{"CrouchingDown150", true, false, false, 150.0f, 100.0f, false},
                      SwipeCase{"CrouchingExactly200", true, false, false, 200.0f, 100.0f, false},
                      SwipeCase{"ProneDown250", false, true, false, 250.0f, 100.0f, false},
                      SwipeCase{"ProneDown350", false, true, false, 350.0f, 100.0f, true},
                      SwipeCase{"WalkingDown150", false, false, false, 150.0f, 100.0f, true},
                      SwipeCase{"WalkingDown150AtALongerSetting", false, false, false, 150.0f, 400.0f, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TouchControls, ASwipeWithoutTheStickFullyForwardDoesNotSprint) {
  Start();
  Stance(true, false);
  Touch().SetAxis("Vertical", 0.9f);
  engine::LogCapture log;
  engine::Input& fingers = engine::Input::Current();
  fingers.PressPointer(4, glm::vec2(600.0f, 500.0f));
  Frames(1);
  // This is 400 pixels of travel, well past the 250 that raises a crouching soldier in the table
  // above. The stick at 0.9 is what holds the sprint back.
  fingers.MovePointer(4, glm::vec2(600.0f, 100.0f));
  Frames(1);
  EXPECT_FALSE(log.Contains("Sprint Started"));
  EXPECT_TRUE(Controller().IsCrouching());
  fingers.ReleasePointer(4, glm::vec2(600.0f, 100.0f));
  Touch().SetAxis("Vertical", 0.0f);
  Frames(1);
}

TEST_F(TouchControls, AFingerThatCameDownBeforeTheStickWasForwardDoesNotSprint) {
  Start();
  engine::LogCapture log;
  engine::Input& fingers = engine::Input::Current();
  // A first swipe, too short, with the stick forward: its start is remembered.
  Touch().SetAxis("Vertical", 1.0f);
  // The finger comes down at height 500 and stays there, so this start is remembered without any
  // travel.
  fingers.PressPointer(0, glm::vec2(600.0f, 500.0f));
  Frames(1);
  fingers.ReleasePointer(0, glm::vec2(600.0f, 500.0f));
  Frames(2);
  // The same finger again, down while the stick is let go, then pushed forward.
  Touch().SetAxis("Vertical", 0.0f);
  // The same pointer number comes down at 100 while the stick is at rest. If the start were kept
  // per finger and not renewed here, the next move would be measured from 500.
  fingers.PressPointer(0, glm::vec2(600.0f, 100.0f));
  Frames(1);
  Touch().SetAxis("Vertical", 1.0f);
  // From 100 to 90 is 10 pixels; from the earlier start it would be 500 - 90 = 410.
  fingers.MovePointer(0, glm::vec2(600.0f, 90.0f));
  Frames(1);
  EXPECT_FALSE(log.Contains("Sprint Started")) << "10 pixels of travel, not 410 from the earlier finger";
  fingers.ReleasePointer(0, glm::vec2(600.0f, 90.0f));
  Touch().SetAxis("Vertical", 0.0f);
  Frames(1);
}

// ---- stance requests ----

struct StanceCase {
  const char* name;
  bool crouching;
  bool prone;
  bool crouchRequest;
  bool proneRequest;
  bool crouchingAfter;
  bool proneAfter;
};

// Sets one request flag per row and follows it for three frames.
class StanceRequest : public TouchControls, public ::testing::WithParamInterface<StanceCase> {};

TEST_P(StanceRequest, IsActedOnInTheSameFrameAndConsumed) {
  const StanceCase& c = GetParam();
  Start();
  Stance(c.crouching, c.prone);
  // The flags on the button controller are requests, not states: the controls act on them and
  // clear them. Asking for the stance the soldier is already in stands it up, and asking for the
  // other one replaces it, so a prone soldier asked to crouch ends crouching and not prone.
  Buttons().isCrouching = c.crouchRequest;
  Buttons().isProning = c.proneRequest;
  Frames(1);
  EXPECT_EQ(Controller().IsCrouching(), c.crouchingAfter);
  EXPECT_EQ(Controller().IsProne(), c.proneAfter);
  EXPECT_FALSE(Buttons().isCrouching);
  EXPECT_FALSE(Buttons().isProning);
  // A flag that survived the first frame would toggle the stance again in these frames.
  Frames(2);
  EXPECT_EQ(Controller().IsCrouching(), c.crouchingAfter) << "a request toggles once";
  EXPECT_EQ(Controller().IsProne(), c.proneAfter);
}

INSTANTIATE_TEST_SUITE_P(GameKit, StanceRequest,
                         ::testing::Values(StanceCase{"CrouchWhileProne", false, true, true, false, true, false},
                                           StanceCase{"CrouchWhileStanding", false, false, true, false, true, false},
                                           StanceCase{"CrouchWhileCrouching", true, false, true, false, false, false},
                                           StanceCase{"ProneWhileCrouching", true, false, false, true, false, true},
                                           StanceCase{"ProneWhileProne", false, true, false, true, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TouchControls, ASlideRequestWhileStandingStillIsDroppedTheNextFrame) {
  Start();
  Buttons().isSliding = true;
  Frames(1);
  EXPECT_FALSE(Controller().IsSliding());
  EXPECT_FALSE(Buttons().isSliding) << "the request is cleared whether or not a slide started";

  Touch().SetAxis("Vertical", 1.0f);
  // Half a second with the stick forward brings the soldier to a run, the condition a slide needs.
  // An old request still waiting would be taken up during these frames.
  Frames(30);
  EXPECT_FALSE(Controller().IsSliding()) << "running later does not pick up the old request";
  Buttons().isSliding = true;
  Frames(1);
  EXPECT_TRUE(Controller().IsSliding()) << "running forward, the soldier slides";
  EXPECT_FALSE(Buttons().isSliding);
  Touch().SetAxis("Vertical", 0.0f);
}

TEST_F(TouchControls, TheHolsterRequestHidesThenDrawsTheWeapon) {
  Start();
  kit::Inventory& inventory = Get<kit::Inventory>("/Soldier/Inventory");
  // The same pointer is read after both requests. Holstering therefore has to switch the object
  // off and drawing has to switch it on again, with no new object made.
  engine::GameObject* gun = inventory.HeldObject(kit::Hand::Right);
  ASSERT_NE(gun, nullptr);
  ASSERT_TRUE(gun->ActiveSelf());
  Buttons().IsHidingWeapon = true;
  Frames(1);
  EXPECT_FALSE(gun->ActiveSelf());
  EXPECT_FALSE(Buttons().IsHidingWeapon);
  Frames(2);
  EXPECT_FALSE(gun->ActiveSelf()) << "one request, one change";
  Buttons().IsHidingWeapon = true;
  Frames(1);
  EXPECT_TRUE(gun->ActiveSelf());
}

TEST_F(TouchControls, AimsWhileTheAimButtonIsOn) {
  Start();
  kit::ShooterInput& input = Get<kit::ShooterInput>("/Soldier");
  Buttons().isAiming = true;
  Frames(1);
  EXPECT_TRUE(input.IsAiming());
  Frames(1);
  EXPECT_TRUE(input.IsAiming()) << "a held state, not a request";
  Buttons().isAiming = false;
  // The controls follow the flag in both directions, so aiming ends on the frame after the button
  // goes off.
  Frames(1);
  EXPECT_FALSE(input.IsAiming());
}

// ---- camera ----

TEST_F(TouchControls, TheCameraTurnsByEachLookPadDragOnce) {
  Start({.camera = true, .lookPad = true});
  game::Touch_Pad& pad = Get<game::Touch_Pad>("/LookPad");
  kit::ThirdPersonCamera& camera = Get<kit::ThirdPersonCamera>("/Camera");
  // Set by hand so the size of the turn does not hang on stored look settings.
  pad._currentSensitivity = 1.0f;
  engine::PointerEvent drag;
  drag.delta = glm::vec2(2000.0f, 500.0f);
  pad.OnDrag(drag);
  const float yaw = camera.Yaw();
  const float pitch = camera.Pitch();
  Frames(1);
  // The expected turn is taken from the pad's own values, so this checks the camera's share of the
  // work. The pitch has the opposite sign: a drag upwards lowers the pitch value.
  EXPECT_NEAR(camera.Yaw() - yaw, pad._horizontalValue * camera.turnSensitivity, 1e-3f);
  EXPECT_NEAR(camera.Pitch() - pitch, -pad._verticalValue * camera.turnSensitivity, 1e-3f);
  // Without this, a pad that gave zero would pass the two checks above.
  ASSERT_NE(camera.Yaw(), yaw);
  const float turned = camera.Yaw();
  // The pad still shows its last values after the camera has turned, so further frames would keep
  // turning it if the drag were read again instead of taken once.
  Frames(3);
  EXPECT_FLOAT_EQ(camera.Yaw(), turned) << "the drag was taken once";
}

// A drag on the look pad by a finger or by the desktop's mouse, at the first-run look
// sensitivity: the camera's turn after it. A finger turns as the look settings say
// (0.2135 degrees a pixel); the mouse turns a full circle in 512 pixels. The pitch stays
// within the camera's limits however far the mouse is dragged.
struct LookDragCase {
  const char* name;
  engine::PointerDevice device;
  glm::vec2 pixels; // right and up
  float yaw;        // degrees turned
  float pitch;      // where the pitch ends, from level
};

class LookDrag : public TouchControls, public ::testing::WithParamInterface<LookDragCase> {};

TEST_P(LookDrag, TurnsTheCameraByTheDevicesScale) {
  const LookDragCase& c = GetParam();
  Start({.camera = true, .screenPad = true});
  SetInt(engine::Prefs(), game::keys::CameraSwipe, 50);
  // The preference is written after the scene has started, so the pad is told to read its settings
  // again before the drag.
  Get<game::Touch_Pad>("/Canvas/LookPad").ApplySettings();
  kit::ThirdPersonCamera& camera = Get<kit::ThirdPersonCamera>("/Camera");
  // The expected pitch is an end position and not a change, so the drag has to begin from level.
  ASSERT_FLOAT_EQ(camera.Pitch(), 0.0f);
  const float yaw = camera.Yaw();

  engine::Input& input = engine::Input::Current();
  const glm::vec2 start = testsupport::RectOf("/Canvas/LookPad").Center();
  input.PressPointer(0, start, c.device);
  Frames(1);
  constexpr int kSteps = 16; // a drag over a quarter of a second
  for (int step = 1; step <= kSteps; ++step) {
    // Each position is computed from the start and not added to the last, so the final step lands
    // exactly on the full distance without rounding drift. A 360 pixel drag moves 22.5 pixels a
    // frame.
    input.MovePointer(0, start + c.pixels * (static_cast<float>(step) / kSteps));
    Frames(1);
  }
  input.ReleasePointer(0, start + c.pixels);
  Frames(1);

  // Brings the turn into the range -180 to 180, as the camera's yaw may have wrapped. The 360
  // pixel mouse drag turns 360 * 360 / 512 = 253.125 degrees, which is compared as -106.875.
  EXPECT_NEAR(std::remainder(camera.Yaw() - yaw, 360.0f), c.yaw, 0.05f);
  EXPECT_NEAR(camera.Pitch(), c.pitch, 0.05f);
}

// For the mouse, 128 of 512 pixels is a quarter circle, 90 degrees, and 32 pixels up gives -22.5.
// A drag of 340 pixels would be about 239 degrees, so the last two rows end at the limits, -40 at
// the top and 70 at the bottom.
INSTANTIATE_TEST_SUITE_P(
    GameKit, LookDrag,
    ::testing::Values(LookDragCase{"FingerAcross", engine::PointerDevice::Finger, {360, 0}, 360 * 0.2135f, 0},
                      LookDragCase{"FingerUp", engine::PointerDevice::Finger, {0, 100}, 0, -21.35f},
                      LookDragCase{"MouseQuarterTurn", engine::PointerDevice::Mouse, {128, 0}, 90, 0},
                      LookDragCase{"MouseQuarterTurnLeft", engine::PointerDevice::Mouse, {-128, 0}, -90, 0},
                      LookDragCase{"MouseAcrossAThird", engine::PointerDevice::Mouse, {360, 0}, 253.125f - 360, 0},
                      LookDragCase{"MouseUp", engine::PointerDevice::Mouse, {0, 32}, 0, -22.5f},
                      LookDragCase{"MouseFarUpStopsAtTheTopLimit", engine::PointerDevice::Mouse, {0, 340}, 0, -40},
                      LookDragCase{
                          "MouseFarDownStopsAtTheBottomLimit", engine::PointerDevice::Mouse, {0, -340}, 0, 70}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- shots ----

TEST_F(TouchControls, EveryShotIsReportedToTheMission) {
  Start();
  Frames(10);
  EXPECT_EQ(Mission().shots, 0) << "no shot yet";
  Touch().SetButtonDown("RT");
  Frames(2);
  Touch().SetButtonUp("RT");
  Frames(1);
  // Rules out an empty match, since zero shots on both sides would satisfy the next line.
  EXPECT_GT(ShotsFired(), 0);
  EXPECT_EQ(Mission().shots, ShotsFired());
}

struct AutoFireCase {
  const char* name;
  InTheAim aim;
  bool autoShooting;
  int shots; // over two seconds with the fire button untouched; the gun holds five
};

class AutomaticFire : public TouchControls, public ::testing::WithParamInterface<AutoFireCase> {};

// The fire button is not touched, so the shots come from automatic fire. The enemy rows expect
// five shots, the whole magazine, and the others none. The bone of another soldier has the same AI
// as the enemy's but not the tag, which shows that the tag decides.
TEST_P(AutomaticFire, FiresByItselfOnlyAtAnEnemyWhileSwitchedOnAndWhileRoundsLast) {
  const AutoFireCase& c = GetParam();
  Start({.aim = c.aim});
  Mission().autoShooting = c.autoShooting;
  // Two seconds, long enough for the five rounds to run out. A count that went on past five would
  // mean that the gun fired without rounds.
  Frames(120);
  EXPECT_EQ(ShotsFired(), c.shots);
  EXPECT_EQ(Mission().shots, c.shots);
}

INSTANTIATE_TEST_SUITE_P(GameKit, AutomaticFire,
                         ::testing::Values(AutoFireCase{"EnemyBoneOn", InTheAim::EnemyBone, true, 5},
                                           AutoFireCase{"EnemyBoneOff", InTheAim::EnemyBone, false, 0},
                                           AutoFireCase{"EnemyObjectOn", InTheAim::EnemyObject, true, 5},
                                           AutoFireCase{"OtherSoldierOn", InTheAim::OtherBone, true, 0},
                                           AutoFireCase{"CrateOn", InTheAim::PlainCrate, true, 0},
                                           AutoFireCase{"NothingOn", InTheAim::Nothing, true, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TouchControls, AutomaticFireIsClearedWhenTheEnemyLeavesTheAim) {
  Start({.aim = InTheAim::EnemyBone});
  Mission().autoShooting = true;
  Frames(1);
  // The flag is checked while it is on, so that the false further down shows it being cleared.
  EXPECT_TRUE(Manager().automaticFire);
  // Switching off the root takes the bone and its collider out of the scene as well, so the aim
  // meets nothing on the next frame.
  Object("/Target").SetActive(false);
  Frames(1);
  EXPECT_FALSE(Manager().automaticFire);
}

TEST_F(TouchControls, AutomaticFireNeedsTheMissionController) {
  Start({.aim = InTheAim::EnemyBone});
  Mission().autoShooting = true;
  // The switch is turned on and the enemy is in the aim before the mission goes, so the missing
  // controller is the one thing left that can hold the fire back.
  engine::Destroy(&Object("/Mission"));
  Frames(60);
  EXPECT_FALSE(Manager().automaticFire);
  EXPECT_EQ(ShotsFired(), 0);
}

} // namespace
} // namespace gamekittest
