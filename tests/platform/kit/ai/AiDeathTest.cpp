/*
 * Checks a soldier's death: that it happens once, how the body falls, what remains of it, and that
 * the dead neither shoot nor are shot at. Death comes when the health reaches 0, through rifle
 * shots or ChangeHealth(0), and puts the AI in its Dead state; the object is removed destroyDelay
 * seconds later and may leave a body behind. Removal makes plain references to the soldier and its
 * parts invalid, so tests that run past it hold a Ref and ask that instead.
 */
#include "AiTestSupport.h"

#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/engine/animation/Animator.h"
#include "platform/kit/DeadBody.h"
#include "platform/kit/Ragdoll.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Rigidbody.h"

#include <gtest/gtest.h>

namespace aitest {
namespace {

using kit::AiState;
using kit::DeathMode;

// Shoots the soldier in the chest from the player's rifle until `shots` have left.
void ShootSoldier(AiWorld& world, kit::ShooterWeapon& rifle, engine::GameObject& player, kit::ShooterAI& ai,
                  int shots) {
  // The aim is taken afresh for each shot, 1 m above the soldier's position, in case it has moved.
  // A failed ASSERT ends only this helper, not the test that called it.
  for (int i = 0; i < shots; ++i) {
    const glm::vec3 from = rifle.Owner().transform.Position();
    ASSERT_TRUE(ShootAt(rifle, from, ai.Owner().transform.Position() + glm::vec3(0, 1, 0), player));
    world.Step();
  }
}

TEST(AiDeath, TheSoldierDiesOnceAndItsObjectGoesAfterTheDelay) {
  AiWorld world;
  engine::GameObject& player = world.MakePlayer({0.0f, 0.0f, 6.0f});
  kit::ShooterWeapon& rifle = world.GiveRifle(player);
  kit::ShooterAI& ai = world.MakeSoldier("Soldier", {0.0f, 0.0f, 0.0f});
  ai.suspiciousTime = 0.2f;
  ai.destroyDelay = 3.0f;
  int deaths = 0;
  // Counts entries into Dead instead of looking at the state, so a second death caused by the
  // later shots would show.
  ai.Behaviour().AddStateListener([&](AiState, AiState to) { deaths += to == AiState::Dead ? 1 : 0; });
  ShotLog shots;
  shots.Listen(*ai.Gun());
  ASSERT_TRUE(world.StepUntil([&] { return ai.State() == AiState::Shoot && !shots.times.empty(); }, 3.0));

  // Turns false once the object is destroyed. The plain reference ai must not be used after that.
  const engine::Ref<engine::GameObject> body(&ai.Owner());
  ShootSoldier(world, rifle, player, ai, 3); // 40 damage each: dead at the third
  ASSERT_TRUE(body) << "the body lies there for its delay";
  EXPECT_EQ(ai.State(), AiState::Dead);
  EXPECT_FALSE(ai.IsBehaviourRunning());
  // The helper steps once after each shot, so the killing shot lies one step back from now.
  const double died = engine::Time::GameTime() - 1.0 / 60.0;
  ShootSoldier(world, rifle, player, ai, 2); // shots into the body
  // The game switching every enemy's AI back on after a cut-scene.
  ai.Agent()->SetEnabled(true);
  // The same call sets a living soldier going again, but must leave a dead one as it is; the
  // checks on shots, agent and death count below would catch a revival.
  ai.StartBehaviour();
  const std::size_t fired = shots.times.size();
  ASSERT_FALSE(shots.times.empty());
  EXPECT_LE(shots.times.back(), died + 1e-9);

  // Three steps, 0.05 s, have passed since the killing shot. Another 2.8 s makes 2.85 s, just
  // short of the 3 s delay, and the 0.2 s after that makes 3.05 s, just past it.
  world.Seconds(2.8);
  ASSERT_TRUE(body) << "still lying there";
  EXPECT_EQ(shots.times.size(), fired) << "the dead do not shoot";
  EXPECT_FALSE(ai.Agent()->IsEnabled()) << "the dead stay off the mesh";
  EXPECT_EQ(deaths, 1);
  world.Seconds(0.2);
  EXPECT_FALSE(body) << "destroyed three seconds after the death";
  EXPECT_EQ(deaths, 1);
}

struct RemovalCase {
  const char* name;
  bool leaveBody;
  // With 0 the body does not fade, as in the StaysForGood case.
  float bodyFadeAfter;
  double afterRemoval; // seconds
  bool bodyThere;
};

class AiRemoval : public ::testing::TestWithParam<RemovalCase> {};

// What the removal of a dead soldier leaves, and for how long.
TEST_P(AiRemoval, TheRemovedSoldierLeavesItsBodyAsItsSettingsSay) {
  const RemovalCase& c = GetParam();
  AiWorld world;
  kit::ShooterAI& ai = world.MakeSoldier("Soldier", {0.0f, 0.0f, 0.0f});
  ai.destroyDelay = 1.0f;
  ai.leaveBody = c.leaveBody;
  ai.bodyFadeAfter = c.bodyFadeAfter;
  const engine::Ref<engine::GameObject> soldier(&ai.Owner());
  world.Step();
  // Takes the new health, not a change to it, so 0 kills.
  ai.Health()->ChangeHealth(0.0f);
  world.Seconds(1.0);
  ASSERT_FALSE(soldier);
  world.Seconds(c.afterRemoval);
  // Looks for the body by name in the whole world, which works because there is only one soldier
  // to leave one.
  EXPECT_EQ(engine::FindByExactName("DeadBody") != nullptr, c.bodyThere);
}

// The fade set to 20 s is checked from both sides: the body is still there 19.5 s after the
// soldier has gone, and no longer there after 22.1 s.
INSTANTIATE_TEST_SUITE_P(AiBodies, AiRemoval,
                         ::testing::Values(RemovalCase{"StaysForGood", true, 0.0f, 300.0, true},
                                           RemovalCase{"FadesAfterItsTime", true, 20.0f, 20.0 + 2.0 + 0.1, false},
                                           RemovalCase{"StillThereBeforeItsTime", true, 20.0f, 19.5, true},
                                           RemovalCase{"NoneLeft", false, 0.0f, 0.1, false}),
                         [](const ::testing::TestParamInfo<RemovalCase>& info) {
                           return std::string(info.param.name);
                         });

TEST(AiDeath, ADeadTargetIsNoLongerShotAt) {
  AiWorld world;
  engine::GameObject& player = world.MakePlayer({0.0f, 0.0f, 6.0f});
  auto& health = *player.GetComponent<kit::HealthController>();
  kit::ShooterAI& ai = world.MakeSoldier("Soldier", {0.0f, 0.0f, 0.0f});
  ai.suspiciousTime = 0.2f;
  ShotLog shots;
  shots.Listen(*ai.Gun());
  ASSERT_TRUE(world.StepUntil([&] { return !shots.times.empty(); }, 3.0));
  health.ChangeHealth(0.0f);
  // Read straight after the kill with no step between, so even one late shot would show in the
  // count.
  const std::size_t fired = shots.times.size();
  world.Seconds(3.0);
  EXPECT_EQ(shots.times.size(), fired);
}

struct FallCase {
  const char* name;
  DeathMode mode;
  bool animatedAtOnce; // the death animation plays at the moment of death
  bool limpAtOnce;     // the ragdoll takes the body at once
  bool limpLater;      // a second later
};

class AiDeathModes : public ::testing::TestWithParam<FallCase> {};

TEST_P(AiDeathModes, TheSoldierFallsAsTheAisDeathModeSays) {
  const FallCase& c = GetParam();
  AiWorld world;
  world.Write("animators/soldier.json", R"({ "layers": [ { "name": "Base", "states": [
    { "name": "Idle", "clip": "idle", "length": 1, "loop": true },
    { "name": "Death", "clip": "death", "length": 1.2 } ] } ] })");
  // The ragdoll goes on before the AI and is authored with another mode of its own.
  engine::GameObject& soldier = engine::CreateObject("Soldier");
  auto& ragdoll = soldier.AddComponent<kit::Ragdoll>();
  // Given a mode that differs from the case's own, so the test passes only if the AI's setting
  // wins over the ragdoll's.
  ragdoll.deathMode = c.mode == DeathMode::Ragdoll ? DeathMode::Animation : DeathMode::Ragdoll;
  // Falls between the two checks, made at the moment of death and 1 s later, so
  // AnimationThenRagdoll goes from not limp to limp.
  ragdoll.ragdollDelay = 0.5f;
  engine::GameObject& hips = engine::CreateObject("Rig:Hips", &soldier);
  hips.transform.SetLocalPosition({0.0f, 1.0f, 0.0f});
  hips.AddComponent<physics::BoxCollider>().size = {0.34f, 0.22f, 0.24f};
  ragdoll.hips = &hips;
  auto& animator = soldier.AddComponent<engine::Animator>();
  animator.controller = engine::Asset<engine::AnimatorController>(
      "animators/soldier.json", world.engine->assets.Load<engine::AnimatorController>("animators/soldier.json"));
  soldier.AddComponent<physics::Rigidbody>().isKinematic = true;
  soldier.AddComponent<nav::NavMeshAgent>();
  auto& health = soldier.AddComponent<kit::HealthController>();
  auto& ai = soldier.AddComponent<kit::ShooterAI>();
  // Lets the AI run with its earlier mode first, so the mode written next must be picked up after
  // start-up.
  world.Seconds(0.5);
  ai.deathMode = c.mode; // written by code, as the game's tuning does

  health.ChangeHealth(0.0f);
  // No step comes before these three checks, so the death has to be handled within the call to
  // ChangeHealth.
  EXPECT_EQ(ai.State(), AiState::Dead);
  // In the Ragdoll case it is enough that the animator is switched off or is not in its Death
  // state.
  EXPECT_EQ(animator.IsEnabled() && animator.CurrentStateName() == "Death", c.animatedAtOnce);
  EXPECT_EQ(ragdoll.IsRagdollActive(), c.limpAtOnce);
  world.Seconds(1.0);
  EXPECT_EQ(ragdoll.IsRagdollActive(), c.limpLater);
}

INSTANTIATE_TEST_SUITE_P(AiFall, AiDeathModes,
                         ::testing::Values(FallCase{"Animation", DeathMode::Animation, true, false, false},
                                           FallCase{"AnimationThenRagdoll", DeathMode::AnimationThenRagdoll, true,
                                                    false, true},
                                           FallCase{"Ragdoll", DeathMode::Ragdoll, false, true, true}),
                         [](const ::testing::TestParamInfo<FallCase>& info) { return std::string(info.param.name); });

TEST(AiSettings, SettingsWrittenByCodeTakeEffect) {
  AiWorld world;
  world.MakePlayer({0.0f, 0.0f, 8.0f});
  kit::ShooterAI& ai = world.MakeSoldier("Soldier", {0.0f, 0.0f, 0.0f});
  ai.maxDistanceToDetect = 5.0f;
  world.Seconds(1.0);
  EXPECT_EQ(ai.State(), AiState::Idle);
  // The player at 8 m is outside 5 m but inside 10 m. One step must be enough for the new value to
  // count, so the AI cannot work from a copy taken when it started.
  ai.maxDistanceToDetect = 10.0f;
  ai.suspiciousTime = 0.5f;
  world.Step();
  EXPECT_EQ(ai.State(), AiState::Suspicious);
  // 0.45 s stays under the suspicious time of 0.5 s; the next 0.1 s brings it to about 0.55 s and
  // past it.
  world.Seconds(0.45);
  EXPECT_EQ(ai.State(), AiState::Suspicious);
  world.Seconds(0.1);
  EXPECT_NE(ai.State(), AiState::Suspicious);
}

} // namespace
} // namespace aitest
