/*
 * Checks how a soldier's AI moves between its states: alerted by sight, chasing, giving up,
 * patrolling, and being stopped and started from outside. Each test places objects in an AiWorld,
 * writes the soldier's settings straight into its fields and lets game time run, either for a
 * fixed time or with StepUntil until a condition holds or a limit passes. The waits are chosen to
 * fit those settings, so changing a setting means checking the waits as well.
 */
#include "AiTestSupport.h"

#include "platform/engine/Time.h"
#include "platform/engine/World.h"

#include <gtest/gtest.h>

namespace aitest {
namespace {

using kit::AiState;

// Leaves out height, so a difference in y between a soldier and a point does not count as distance
// left to walk.
float Horizontal(const glm::vec3& a, const glm::vec3& b) {
  return glm::length(glm::vec2(a.x - b.x, a.z - b.z));
}

struct SightCase {
  const char* name;
  glm::vec3 player;
  bool wall; // a wall 5 m in front of the soldier
  bool seen;
};

class AiDetection : public ::testing::TestWithParam<SightCase> {};

TEST_P(AiDetection, SeesThePlayerWithinItsDistanceAndNotThroughWalls) {
  const SightCase& c = GetParam();
  AiWorld world;
  if (c.wall) {
    world.AddWall("Wall", {0.0f, 0.0f, 5.0f}, {6.0f, 3.0f, 0.5f});
  }
  world.MakePlayer(c.player);
  kit::ShooterAI& ai = world.MakeSoldier("Soldier", {0.0f, 0.0f, 0.0f});
  ai.maxDistanceToDetect = 10.0f;
  ai.suspiciousTime = 100.0f; // stays alerted where it is
  world.Seconds(1.0);
  EXPECT_EQ(ai.State(), c.seen ? AiState::Suspicious : AiState::Idle) << ToString(ai.State());
  EXPECT_EQ(ai.SeesTarget(), c.seen);
}

// With a detection distance of 10, a player at 9.5 m is seen and one at 10.5 m is not; behind
// counts the same as in front. The last player is 9.2 m away, and the line to it crosses z 5 at x
// 5.8, past the end of a 6 m wide wall centred on x 0.
INSTANTIATE_TEST_SUITE_P(AiSight, AiDetection,
                         ::testing::Values(SightCase{"InFront", {0.0f, 0.0f, 9.5f}, false, true},
                                           SightCase{"JustBeyond", {0.0f, 0.0f, 10.5f}, false, false},
                                           SightCase{"Behind", {0.0f, 0.0f, -9.5f}, false, true},
                                           SightCase{"BehindAWall", {0.0f, 0.0f, 8.0f}, true, false},
                                           SightCase{"PastTheWallsEnd", {7.0f, 0.0f, 6.0f}, true, true}),
                         [](const ::testing::TestParamInfo<SightCase>& info) { return std::string(info.param.name); });

TEST(AiLosingTheTarget, GivesUpAfterItsTimeWithoutSightAndGoesBackToItsPost) {
  AiWorld world;
  engine::GameObject& player = world.MakePlayer({0.0f, 0.0f, 8.0f});
  kit::ShooterAI& ai = world.MakeSoldier("Soldier", {0.0f, 0.0f, 0.0f});
  ai.maxDistanceToDetect = 15.0f;
  ai.shootingDistance = 12.0f;
  ai.suspiciousTime = 0.2f;
  ai.timeToLostTargetWithoutSight = 2.0f;
  ai.lostTargetWait = 1.0f;
  ASSERT_TRUE(world.StepUntil([&] { return ai.State() == AiState::Shoot; }, 3.0));

  // Out of sight for less than the time, then seen again: the count starts over.
  player.transform.SetPosition({0.0f, 0.0f, 40.0f});
  // 1.5 s is short of the 2 s limit, so the soldier must still be chasing.
  world.Seconds(1.5);
  EXPECT_EQ(ai.State(), AiState::Chase) << "it goes after where it last saw the player";
  player.transform.SetPosition({5.0f, 0.0f, 5.0f});
  world.Seconds(0.5);
  EXPECT_TRUE(ai.SeesTarget());
  // Back to exactly zero, not merely paused: otherwise the earlier 1.5 s would still count and the
  // soldier would give up too soon the next time.
  EXPECT_EQ(ai.Behaviour().TimeWithoutSight(), 0.0);

  player.transform.SetPosition({0.0f, 0.0f, 40.0f});
  const double hidden = engine::Time::GameTime();
  ASSERT_TRUE(world.StepUntil([&] { return ai.State() == AiState::LostTarget; }, 5.0));
  const double lost = engine::Time::GameTime();
  // The change is seen only at a step, so up to two steps of 1/60 s are allowed above the limit;
  // the 1e-9 below it covers rounding in the times.
  EXPECT_GE(lost - hidden, 2.0 - 1e-9);
  EXPECT_LE(lost - hidden, 2.0 + 2.0 / 60.0);

  ASSERT_TRUE(world.StepUntil([&] { return ai.State() == AiState::Idle; }, 3.0));
  EXPECT_NEAR(engine::Time::GameTime() - lost, 1.0, 2.0 / 60.0);
}

TEST(AiPatrol, WalksItsRoundAndWaitsAtEachPoint) {
  AiWorld world;
  engine::GameObject& a = engine::CreateObject("PointA");
  a.transform.SetPosition({-8.0f, 0.0f, 0.0f});
  engine::GameObject& b = engine::CreateObject("PointB");
  b.transform.SetPosition({8.0f, 0.0f, 0.0f});
  kit::ShooterAI& ai = world.MakeSoldier("Soldier", {-8.0f, 0.0f, 0.0f});
  // The soldier starts at the first point, so the walk that matters is the 16 m to the second:
  // about 5.3 s at 3 m/s, within the 10 s limit.
  ai.patrolPoints = {&a, &b};
  ai.patrolWaitTime = 1.0f;
  ai.patrolSpeed = 3.0f;
  const engine::Transform& body = ai.Owner().transform;

  ASSERT_TRUE(world.StepUntil([&] { return Horizontal(body.Position(), b.transform.Position()) < 1.0f; }, 10.0));
  EXPECT_EQ(ai.State(), AiState::Patrol);
  // Within 1 m of the point it may still be braking, so its waiting place is taken once it is
  // nearly still. The 0.6 s that follow fit inside the 1 s wait.
  ASSERT_TRUE(world.StepUntil([&] { return glm::length(ai.Agent()->Velocity()) < 0.05f; }, 2.0));
  const glm::vec3 waiting = body.Position();
  world.Seconds(0.6);
  EXPECT_LT(Horizontal(body.Position(), waiting), 0.05f) << "it stands at the point";
  ASSERT_TRUE(world.StepUntil([&] { return Horizontal(body.Position(), a.transform.Position()) < 1.0f; }, 10.0))
      << "and walks back to the first point";
}

TEST(AiStateMachine, AStoppedMachineHoldsTheSoldierStillUntilStartedAgain) {
  AiWorld world;
  engine::GameObject& player = world.MakePlayer({0.0f, 0.0f, 0.0f});
  // One soldier far off, walking in; one near, shooting.
  kit::ShooterAI& walker = world.MakeSoldier("Walker", {-25.0f, 0.0f, 0.0f});
  kit::ShooterAI& shooter = world.MakeSoldier("Shooter", {0.0f, 0.0f, 8.0f});
  // With 25 m to go and a shooting distance of 10 m the walker has to chase, while the shooter at
  // 8 m can fire from where it stands.
  for (kit::ShooterAI* ai : {&walker, &shooter}) {
    ai->maxDistanceToDetect = 30.0f;
    ai->shootingDistance = 10.0f;
    ai->suspiciousTime = 0.2f;
    // Equal lower and upper limits take chance out of the firing rhythm: 0.5 s of shooting, then
    // 0.5 s of waiting. The 3 s watched while stopped would hold about three such rounds.
    ai->minShootingTime = ai->maxShootingTime = 0.5f;
    ai->minShootingWait = ai->maxShootingWait = 0.5f;
  }
  ShotLog shots;
  shots.Listen(*shooter.Gun());
  ASSERT_TRUE(world.StepUntil(
      [&] { return walker.State() == AiState::Chase && glm::length(walker.Agent()->Velocity()) > 2.0f; }, 3.0));
  ASSERT_EQ(shooter.State(), AiState::Shoot);

  walker.StopBehaviour();
  shooter.StopBehaviour();
  EXPECT_FALSE(walker.IsBehaviourRunning());
  world.Seconds(0.5); // braking
  const glm::vec3 held = walker.Owner().transform.Position();
  const std::size_t fired = shots.times.size();
  world.Seconds(3.0);
  EXPECT_LT(Horizontal(walker.Owner().transform.Position(), held), 0.02f);
  EXPECT_EQ(shots.times.size(), fired) << "a stopped soldier does not shoot";
  EXPECT_EQ(walker.State(), AiState::Chase) << "it keeps its state";

  // Switched off and on again as the game does around a cut-scene.
  walker.StopBehaviour();
  walker.SetEnabled(false);
  walker.Agent()->SetEnabled(false);
  world.Step();
  // The agent comes back on before the AI that steers it, and StartBehaviour is called last.
  walker.Agent()->SetEnabled(true);
  walker.SetEnabled(true);
  walker.StartBehaviour();
  shooter.StartBehaviour();
  world.Seconds(1.5);
  EXPECT_GT(Horizontal(walker.Owner().transform.Position(), held), 2.0f) << "it walks on";
  EXPECT_GT(shots.times.size(), fired) << "and the other fires again";
  EXPECT_LT(player.GetComponent<kit::HealthController>()->CurrentHealth(), 1e6f);
}

} // namespace
} // namespace aitest
