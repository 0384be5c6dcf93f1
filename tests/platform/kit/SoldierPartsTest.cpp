/*
 * Checks the soldier's separate parts: the follow camera, lock-on, footsteps, hit effects, generic
 * actions and head tracking. Instead of the kit's template, each test makes a bare soldier in code
 * and adds just the components it needs. It then steps frames and reads the result from public
 * fields, or from lists that event listeners fill. Several tests also switch a part off and check
 * that it goes quiet or puts back what it changed.
 */
#include "KitTestSupport.h"

#include "platform/engine/Template.h"
#include "platform/engine/audio/AudioClip.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/render/Camera.h"
#include "platform/kit/FootStep.h"
#include "platform/kit/GenericAction.h"
#include "platform/kit/HeadTrack.h"
#include "platform/kit/HealthController.h"
#include "platform/kit/HitDamageParticle.h"
#include "platform/kit/LockOn.h"
#include "platform/kit/ShooterInput.h"
#include "platform/kit/ThirdPersonCamera.h"
#include "platform/kit/ThirdPersonController.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/touch/TouchInput.h"

#include <gtest/gtest.h>
#include <variant>

namespace kittest {
namespace {

// The capsule is 1.8 high and centred at 0.9, so it reaches from 0 to 1.8 and the object's origin
// is at the feet. The "Player" tag matters: a camera without a target finds the soldier by it.
GameObject& Soldier(const glm::vec3& at = glm::vec3(0.0f)) {
  GameObject& soldier = CreateObject("Soldier");
  soldier.tag = "Player";
  soldier.transform.SetPosition(at);
  auto& capsule = soldier.AddComponent<physics::CapsuleCollider>();
  capsule.center = glm::vec3(0.0f, 0.9f, 0.0f);
  capsule.radius = 0.3f;
  capsule.height = 1.8f;
  soldier.AddComponent<kit::HealthController>();
  return soldier;
}

TEST(KitCamera, FollowsBehindTheTargetZoomsWhileAimingAndIsPulledInFrontOfAWall) {
  KitTest test;
  GameObject& soldier = Soldier();
  GameObject& view = CreateObject("View");
  auto& lens = view.AddComponent<Camera>();
  auto& camera = view.AddComponent<kit::ThirdPersonCamera>();
  // Without side offsets the camera sits straight behind the pivot, so its place can be checked on
  // one axis against `distance` alone.
  camera.rightOffset = camera.aimRightOffset = 0.0f;
  test.Step(2);
  ASSERT_EQ(camera.target.Get(), &soldier) << "found by its tag";
  EXPECT_NEAR(view.transform.Position().z, -camera.distance, 1e-3f);
  EXPECT_NEAR(view.transform.Position().y, camera.height, 1e-3f);

  camera.SetAiming(true);
  test.Seconds(1.0);
  EXPECT_NEAR(view.transform.Position().z, -camera.aimDistance, 0.01f);
  EXPECT_NEAR(lens.fieldOfView, camera.aimFieldOfView, 0.1f);
  camera.SetAiming(false);
  // The zoom has to ease all the way out again, since the next check expects `distance` and not
  // `aimDistance`.
  test.Seconds(1.0);

  // A quarter turn makes the camera look along +x, so "behind the soldier" moves from -z to -x.
  camera.RotateCamera(90.0f, 0.0f);
  test.Step();
  EXPECT_NEAR(view.transform.Position().x, -camera.distance, 1e-2f) << "turned a quarter round the pivot";
  EXPECT_NEAR(view.transform.Forward().x, 1.0f, 1e-3f);

  // The wall is 0.2 thick and centred at x = -2, so the face towards the soldier is at -2 + 0.1 =
  // -1.9. The camera must stop short of that by its sweep radius plus the wall offset.
  test.Box("Wall", glm::vec3(-2.0f, 1.5f, 0.0f), glm::vec3(0.2f, 3.0f, 4.0f));
  test.Step();
  EXPECT_NEAR(view.transform.Position().x, -1.9f + camera.collisionRadius + camera.wallOffset, 0.01f)
      << "in front of the wall, the ball it sweeps touching it";

  camera.RotateCamera(0.0f, 500.0f); // a long drag upward
  // Checked with no frame in between, so the limit has to be applied inside RotateCamera itself.
  EXPECT_FLOAT_EQ(camera.Pitch(), camera.minPitch) << "the pitch is held within its limits";
}

TEST(KitCamera, ANewTargetReinitialisesTheCameraAtOnce) {
  KitTest test;
  GameObject& first = Soldier();
  GameObject& second = Soldier(glm::vec3(10.0f, 0.0f, 0.0f));
  GameObject& view = CreateObject("View");
  auto& camera = view.AddComponent<kit::ThirdPersonCamera>();
  // Set by hand because both soldiers carry the "Player" tag, and a search by tag could pick
  // either.
  camera.target = &first;
  test.Step(2);
  camera.SetAiming(true);
  // Leaves the zoom part of the way in, so the zero below shows that SetTarget resets it. The
  // position is also read without a step; the camera looks along +z, so its right offset simply
  // adds to the new target's x of 10.
  test.Step(5);
  camera.SetTarget(&second);
  EXPECT_FLOAT_EQ(camera.Zoom(), 0.0f);
  EXPECT_NEAR(view.transform.Position().x, 10.0f + camera.rightOffset, 1e-3f) << "placed at once, not next frame";
}

TEST(KitLockOn, LocksTheEnemyUnderTheAimWhileAimingAndLetsGo) {
  KitTest test;
  GameObject& soldier = Soldier();
  auto& input = soldier.AddComponent<kit::ShooterInput>();
  soldier.AddComponent<kit::ThirdPersonController>();
  auto& lockOn = soldier.AddComponent<kit::LockOn>();
  GameObject& enemy = test.Box("Enemy", glm::vec3(0.0f, 1.0f, 20.0f), glm::vec3(0.6f, 2.0f, 0.6f));
  enemy.tag = "Enemy";
  enemy.AddComponent<kit::HealthController>();
  std::vector<std::string> events;
  // The event carries the locked object as a Ref inside a variant; std::get throws if it ever
  // holds another type.
  lockOn.onLockTarget.AddListener(
      [&](const ArgValue& v) { events.push_back("lock " + std::get<Ref<GameObject>>(v)->name); });
  lockOn.onUnlockTarget.AddListener([&](const ArgValue&) { events.push_back("unlock"); });
  test.Step(2);
  EXPECT_TRUE(events.empty()) << "not aiming";

  touch::TouchInput::Current().SetButtonDown("LT");
  test.Step(2);
  ASSERT_TRUE(input.IsAiming());
  // Two frames of aiming give a single entry: the event marks the moment of locking and is not
  // repeated while the lock holds.
  EXPECT_EQ(events, std::vector<std::string>{"lock Enemy"});
  EXPECT_EQ(lockOn.Target(), &enemy);

  // ChangeHealth sets the health to the value given and does not add to it: 0 kills the enemy
  // here, and 100 below revives it.
  enemy.GetComponent<kit::HealthController>()->ChangeHealth(0.0f);
  test.Step();
  EXPECT_EQ(events, (std::vector<std::string>{"lock Enemy", "unlock"})) << "a dead enemy is let go";

  enemy.GetComponent<kit::HealthController>()->ChangeHealth(100.0f);
  test.Step();
  // The aim button is still down, so the frame before this has locked again as the third event.
  // The cover stands at z = 10, halfway to the enemy, and causes the fourth.
  test.Box("Cover", glm::vec3(0.0f, 1.5f, 10.0f), glm::vec3(2.0f, 2.0f, 0.5f));
  test.Step();
  EXPECT_EQ(events.size(), 4u) << "locked again, then lost behind cover";
  EXPECT_FALSE(lockOn.IsLocked());
}

TEST(KitSoldierParts, FootstepsSoundAsTheSoldierWalksAndStopWhenSwitchedOff) {
  KitTest test;
  test.Floor();
  GameObject& soldier = Soldier();
  auto& legs = soldier.AddComponent<kit::ThirdPersonController>();
  auto& speaker = soldier.AddComponent<AudioSource>();
  auto& steps = soldier.AddComponent<kit::FootStep>();
  steps.audioSource = &speaker;
  steps.clips = {Asset<AudioClip>("step", AudioClip::Make("step", 0.2))};
  steps.stepLength = 1.0f;
  test.Step();
  legs.SetMovementInput(1.0f, 0.0f);
  // With a step length of 1 m, 3.3 m gives three whole steps. The third falls at about 1.0 s and
  // its clip lasts 0.2 s, so the speaker is still playing at 1.1 s.
  test.Seconds(1.1); // 3.3 m
  EXPECT_EQ(steps.StepCount(), 3);
  EXPECT_TRUE(speaker.IsPlaying());
  steps.SetEnabled(false);
  // The movement input is still set, so the soldier walks on; only the footsteps are off.
  test.Seconds(1.0);
  EXPECT_EQ(steps.StepCount(), 3);
}

TEST(KitSoldierParts, HitEffectsShowWhereTheBlowLandsOnlyWhileSwitchedOn) {
  const std::vector<std::pair<std::string, std::string>> files = {{"templates/blood.json", R"({ "name": "Blood" })"}};
  KitTest test(files);
  GameObject& soldier = Soldier();
  auto& effects = soldier.AddComponent<kit::HitDamageParticle>();
  effects.hitEffect =
      Asset<Template>("templates/blood.json", test.engine->assets.Load<Template>("templates/blood.json"));
  effects.effectLifetime = 0.5f;
  test.Step();
  kit::Damage blow;
  blow.amount = 5.0f;
  blow.hitPoint = glm::vec3(0.0f, 1.5f, 0.2f);
  soldier.GetComponent<kit::HealthController>()->TakeDamage(blow);
  // Looked up with no frame after the blow, so the effect must be created within TakeDamage.
  GameObject* blood = FindByExactName("Blood");
  ASSERT_NE(blood, nullptr);
  EXPECT_NEAR(glm::length(blood->transform.Position() - blow.hitPoint), 0.0f, 1e-5f);
  test.Seconds(0.6);
  EXPECT_EQ(FindByExactName("Blood"), nullptr) << "gone after its lifetime";

  effects.SetEnabled(false);
  soldier.GetComponent<kit::HealthController>()->TakeDamage(blow);
  EXPECT_EQ(FindByExactName("Blood"), nullptr);
  // The count stays at the first blow's 1, which also rules out an effect that was created and
  // removed at once.
  EXPECT_EQ(effects.EffectCount(), 1);
}

TEST(KitSoldierParts, GenericActionsAndHeadTrackingFollowTheirSwitch) {
  KitTest test;
  GameObject& soldier = Soldier();
  soldier.AddComponent<kit::ThirdPersonController>();
  soldier.AddComponent<kit::ShooterInput>();
  GameObject& head = soldier.AddChild("Rig:Head");
  auto& track = soldier.AddComponent<kit::HeadTrack>();
  track.head = &head;
  auto& action = soldier.AddComponent<kit::GenericAction>();
  std::vector<std::string> played;
  action.onAction.AddListener([&](const ArgValue& v) { played.push_back(std::get<std::string>(v)); });
  GameObject& view = CreateObject("View");
  view.AddComponent<kit::ThirdPersonCamera>();
  test.Step(2);
  view.GetComponent<kit::ThirdPersonCamera>()->RotateCamera(45.0f, 0.0f);
  test.Seconds(1.0);
  EXPECT_NEAR(track.Turn().x, 45.0f, 0.5f) << "the head turns toward the aim";
  track.SetEnabled(false);
  // Read straight after the switch, so SetEnabled itself must turn the head back; no later frame
  // does it.
  EXPECT_NEAR(glm::length(glm::vec3(glm::eulerAngles(head.transform.LocalRotation()))), 0.0f, 1e-4f)
      << "switched off, the head goes back";

  touch::TouchInput::Current().SetButtonDown("Action");
  test.Step(2);
  action.SetEnabled(false);
  // Called directly, past the button, to show that the switch blocks this way in too. The list
  // keeps only the entry from the button, which was held for two frames and played once.
  action.TriggerAction("Wave");
  EXPECT_EQ(played, std::vector<std::string>{"Action"});
}

} // namespace
} // namespace kittest
