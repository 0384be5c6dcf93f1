/*
 * Walks NavMeshAgents over small floors made from triangles and checks where they end up, what
 * path status they report and what interrupts them. A typical test makes a NavWorld, gives it a
 * surface, places agents, orders them with SetDestination and steps frames until Arrived holds or
 * a time limit runs out. Around that walk the tests stop agents, switch them off, freeze time,
 * rebuild or destroy the ground, move agents by hand and crowd them together. Agents normally come
 * after the surface, since without a mesh they take no orders.
 */
#include "NavTestSupport.h"

#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/nav/NavSystem.h"

#include <gtest/gtest.h>
#include <ostream>

namespace navtest {
namespace {

using nav::NavMeshAgent;
using nav::NavMeshPathStatus;

// HasPath has to hold even at the goal, so an agent keeps its path on arrival. The pending check
// keeps out a distance read before the path is worked out, and the speed limit keeps out an agent
// only passing by. With a stopping distance of 2 it accepts 2.06 m or less.
bool Arrived(const NavMeshAgent& agent) {
  return agent.HasPath() && !agent.PathPending() && agent.RemainingDistance() <= agent.stoppingDistance + 0.06f &&
         glm::length(agent.Velocity()) < 0.05f;
}

TEST(NavMeshAgentWalk, ReachesTheGoalAroundTheWallWithoutCrossingIt) {
  NavWorld world;
  world.MakeSurface(WallLevel());
  NavMeshAgent& agent = world.MakeAgent("Enemy", {-5, 0, 0});
  ASSERT_TRUE(agent.IsOnNavMesh());
  ASSERT_TRUE(agent.SetDestination({5, 0, 0}));
  EXPECT_EQ(agent.PathStatus(), NavMeshPathStatus::Complete);
  // The straight line is 10 m, so more than 11 means a detour.
  EXPECT_GT(agent.RemainingDistance(), 11.0f) << "the walk goes round the wall";

  glm::vec3 previous = agent.GetTransform().Position();
  bool enteredWall = false;
  bool crossedBesideWall = false;
  const bool done = world.StepUntil(
      [&] {
        const glm::vec3 p = agent.GetTransform().Position();
        // The wall's box grown by 0.3 m on each side, room that the agent's centre has to leave
        // for its body.
        if (std::abs(p.x) < kWallHalfThickness + 0.3f && std::abs(p.z) < kWallHalfLength + 0.3f) {
          enteredWall = true;
        }
        // A change of sign in x between two frames, within the wall's length, is a crossing even
        // if no frame ended inside the box.
        if ((previous.x < 0.0f) != (p.x < 0.0f) && std::abs(p.z) < kWallHalfLength) {
          crossedBesideWall = true;
        }
        previous = p;
        return Arrived(agent);
      },
      20.0);
  ASSERT_TRUE(done) << "ended at " << previous.x << ", " << previous.z;
  EXPECT_FALSE(enteredWall);
  EXPECT_FALSE(crossedBesideWall);
  EXPECT_LT(Horizontal(agent.GetTransform().Position(), {5, 0, 0}), 0.1f);
  EXPECT_NEAR(agent.GetTransform().Position().y, 0.0f, 0.2f);
  EXPECT_GT(agent.GetTransform().Forward().x, 0.5f) << "it faces the way it walked in the end";
}

TEST(NavMeshAgentWalk, UnreachableGoalsGiveAPartialOrInvalidPath) {
  NavWorld world;
  world.MakeSurface(WallLevel());
  NavMeshAgent& climber = world.MakeAgent("Climber", {-5, 0, 6});
  // A goal that is on the mesh but out of reach is accepted, and the agent walks as far as it can;
  // the goal given to Lost below is refused outright.
  ASSERT_TRUE(climber.SetDestination({6, 3, 6})); // on top of the block
  EXPECT_EQ(climber.PathStatus(), NavMeshPathStatus::Partial);
  ASSERT_TRUE(world.StepUntil([&] { return Arrived(climber); }, 20.0));
  const glm::vec3 end = climber.GetTransform().Position();
  EXPECT_NEAR(end.y, 0.0f, 0.2f) << "it stays on the floor";
  EXPECT_LT(end.x, 3.0f) << "beside the block, short of its footprint";
  EXPECT_EQ(climber.PathStatus(), NavMeshPathStatus::Partial);

  NavMeshAgent& lost = world.MakeAgent("Lost", {-5, 0, -6});
  world.Step();
  EXPECT_FALSE(lost.SetDestination({80, 0, 80}));
  EXPECT_EQ(lost.PathStatus(), NavMeshPathStatus::Invalid);
  EXPECT_FALSE(lost.HasPath());
  world.Step(60);
  EXPECT_LT(Horizontal(lost.GetTransform().Position(), {-5, 0, -6}), 0.05f);
}

class NavMeshAgentStopping : public ::testing::TestWithParam<float> {};

TEST_P(NavMeshAgentStopping, BrakesWithinTheStoppingDistance) {
  const float stoppingDistance = GetParam();
  NavWorld world;
  world.MakeSurface(Soup().Floor(10.0f));
  NavMeshAgent& agent = world.MakeAgent("Enemy", {-6, 0, 0});
  agent.stoppingDistance = stoppingDistance;
  ASSERT_TRUE(agent.SetDestination({6, 0, 0}));
  ASSERT_TRUE(world.StepUntil([&] { return Arrived(agent); }, 20.0));
  const float gap = Horizontal(agent.GetTransform().Position(), {6, 0, 0});
  // For a stopping distance of 2 the gap has to lie between 1.5 and 2.1 m, for 5 between 4.5 and
  // 5.1.
  EXPECT_LE(gap, stoppingDistance + 0.1f);
  EXPECT_GE(gap, stoppingDistance - 0.5f) << "it does not walk on past where it may stop";
  // Another 60 frames would show a slow creep that the arrival check lets through.
  world.Step(60);
  EXPECT_NEAR(Horizontal(agent.GetTransform().Position(), {6, 0, 0}), gap, 0.02f) << "and stays there";
}

INSTANTIATE_TEST_SUITE_P(Nav, NavMeshAgentStopping, ::testing::Values(0.0f, 2.0f, 5.0f));

TEST(NavMeshAgentWalk, AStoppedAgentKeepsItsPathAndWalksOnWhenLetGo) {
  NavWorld world;
  world.MakeSurface(Soup().Floor(10.0f));
  NavMeshAgent& agent = world.MakeAgent("Enemy", {-6, 0, 0});
  agent.SetDestination({6, 0, 0});
  world.Step(30);
  agent.SetStopped(true);
  world.Step(60); // time to brake
  // Sampled only after braking, or the slide to a halt would count as walking on.
  const glm::vec3 held = agent.GetTransform().Position();
  world.Step(30);
  EXPECT_LT(Horizontal(agent.GetTransform().Position(), held), 0.01f);
  EXPECT_TRUE(agent.HasPath());
  agent.SetStopped(false);
  EXPECT_TRUE(world.StepUntil([&] { return Arrived(agent); }, 20.0));
  EXPECT_LT(Horizontal(agent.GetTransform().Position(), {6, 0, 0}), 0.1f);
}

// off and on are plain function pointers, so the lambdas given for them may capture nothing.
struct SwitchOff {
  const char* what;
  void (*off)(NavMeshAgent&);
  void (*on)(NavMeshAgent&);
};

// googletest finds this through the type's namespace; without it a case would be printed as raw
// bytes.
void PrintTo(const SwitchOff& c, std::ostream* out) {
  *out << c.what;
}

class NavMeshAgentSwitchedOff : public ::testing::TestWithParam<SwitchOff> {};

TEST_P(NavMeshAgentSwitchedOff, StandsStillAndComesBackWithoutAPath) {
  const SwitchOff& s = GetParam();
  NavWorld world;
  world.MakeSurface(Soup().Floor(10.0f));
  engine::GameObject& enemies = engine::CreateObject("Enemies");
  NavMeshAgent& agent = world.MakeAgent("Enemy", {-6, 0, 0}, &enemies);
  agent.SetDestination({6, 0, 0});
  world.Step(30);
  s.off(agent);
  // Read before any step, so the agent has to leave the mesh within the call that switches it off.
  EXPECT_FALSE(agent.IsOnNavMesh());
  const glm::vec3 there = agent.GetTransform().Position();
  world.Step(60);
  EXPECT_EQ(agent.GetTransform().Position(), there) << s.what;
  EXPECT_EQ(agent.PathStatus(), NavMeshPathStatus::None);
  EXPECT_FALSE(agent.SetDestination({6, 0, 0})) << s.what << ": an agent that is off takes no orders";

  s.on(agent);
  EXPECT_TRUE(agent.IsOnNavMesh());
  world.Step(60);
  EXPECT_LT(Horizontal(agent.GetTransform().Position(), there), 0.05f) << s.what << ": no path, no walk";
  EXPECT_TRUE(agent.SetDestination({6, 0, 0}));
  EXPECT_TRUE(world.StepUntil([&] { return Arrived(agent); }, 20.0)) << s.what;
}

// Cases are named by index because the texts in what contain spaces, which test names may not.
INSTANTIATE_TEST_SUITE_P(
    Nav, NavMeshAgentSwitchedOff,
    ::testing::Values(SwitchOff{"agent disabled", [](NavMeshAgent& a) { a.SetEnabled(false); },
                                [](NavMeshAgent& a) { a.SetEnabled(true); }},
                      SwitchOff{"object deactivated", [](NavMeshAgent& a) { a.Owner().SetActive(false); },
                                [](NavMeshAgent& a) { a.Owner().SetActive(true); }},
                      SwitchOff{"parent deactivated", [](NavMeshAgent& a) { a.Owner().Parent()->SetActive(false); },
                                [](NavMeshAgent& a) { a.Owner().Parent()->SetActive(true); }}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST(NavMeshAgentTime, TimeScaleZeroFreezesAgentsAndOneLetsThemGo) {
  NavWorld world;
  world.MakeSurface(Soup().Floor(10.0f));
  NavMeshAgent& agent = world.MakeAgent("Enemy", {-6, 0, 0});
  agent.SetDestination({6, 0, 0});
  world.Step(20);
  engine::Time::SetScale(0.0);
  world.Step(); // the scale takes effect from the next frame
  // Taken after that step, as the step itself may still have moved the agent.
  const glm::vec3 frozen = agent.GetTransform().Position();
  const float left = agent.RemainingDistance();
  world.Step(120);
  EXPECT_EQ(agent.GetTransform().Position(), frozen);
  EXPECT_EQ(agent.RemainingDistance(), left);
  engine::Time::SetScale(1.0);
  world.Step(30);
  EXPECT_GT(agent.GetTransform().Position().x, frozen.x + 0.5f);
}

TEST(NavMeshAgentLifecycle, AgentsMadeBeforeTheSurfaceGetOnItsMeshOnceItIsBuilt) {
  NavWorld world;
  NavMeshAgent& early = world.MakeAgent("Early", {-6, 0, 0});
  world.Step(3);
  EXPECT_FALSE(early.IsOnNavMesh());
  EXPECT_FALSE(early.SetDestination({6, 0, 0}));

  world.MakeSurface(Soup().Floor(10.0f));
  NavMeshAgent& late = world.MakeAgent("Late", {-6, 0, 3});
  EXPECT_TRUE(late.IsOnNavMesh()) << "built ground takes an agent at once";
  // Early was made with no ground to stand on and gets a frame to be put on the new mesh; Late,
  // made afterwards, needed none.
  world.Step();
  EXPECT_TRUE(early.IsOnNavMesh());
  EXPECT_TRUE(early.SetDestination({6, 0, 0}));
  EXPECT_TRUE(world.StepUntil([&] { return Arrived(early); }, 20.0));
}

TEST(NavMeshAgentLifecycle, ARebuiltSurfaceKeepsItsAgentsWalking) {
  NavWorld world;
  nav::NavMeshSurface& surface = world.MakeSurface(WallLevel());
  NavMeshAgent& agent = world.MakeAgent("Enemy", {-5, 0, 0});
  agent.SetDestination({5, 0, 0});
  world.Step(30);
  // Both temporaries live until the call is done, and as the two floors are equal the indices of
  // one fit the vertices of the other. The path was planned round a wall that no longer exists,
  // yet the agent must still have one after the swap.
  surface.BuildFromTriangles(Soup().Floor(10.0f).vertices, Soup().Floor(10.0f).triangles); // the wall is gone
  EXPECT_TRUE(agent.IsOnNavMesh());
  EXPECT_TRUE(agent.HasPath());
  EXPECT_TRUE(world.StepUntil([&] { return Arrived(agent); }, 20.0));
  EXPECT_LT(Horizontal(agent.GetTransform().Position(), {5, 0, 0}), 0.1f);
}

TEST(NavMeshAgentLifecycle, DestroyingAgentsAndSurfacesMidWalkLeavesTheRestWalking) {
  NavWorld world;
  nav::NavMeshSurface& surface = world.MakeSurface(Soup().Floor(10.0f));
  NavMeshAgent& doomed = world.MakeAgent("Doomed", {-6, 0, -2});
  NavMeshAgent& survivor = world.MakeAgent("Survivor", {-6, 0, 2});
  NavMeshAgent& bodyless = world.MakeAgent("Bodyless", {-6, 0, 5});
  doomed.SetDestination({6, 0, -2});
  survivor.SetDestination({6, 0, 2});
  bodyless.SetDestination({6, 0, 5});
  world.Step(20);
  // Taken while the agent still exists, and false once it is gone. The plain reference doomed must
  // not be used after the steps below.
  engine::Ref<NavMeshAgent> doomedRef(&doomed);
  engine::Destroy(&doomed.Owner());
  // Destroys only the component, while the call above takes the whole object; both ways must
  // remove the agent from the count.
  engine::Destroy(&bodyless);
  world.Step(2);
  EXPECT_FALSE(doomedRef);
  EXPECT_EQ(nav::NavSystem::Current().AgentCount(), 1u);
  EXPECT_TRUE(world.StepUntil([&] { return Arrived(survivor); }, 20.0));

  survivor.SetDestination({-6, 0, 2});
  world.Step(20);
  // The ground goes in the middle of a walk: the survivor must leave the mesh and stop dead, not
  // coast on its last velocity.
  engine::Destroy(&surface.Owner());
  world.Step();
  EXPECT_FALSE(survivor.IsOnNavMesh());
  const glm::vec3 stranded = survivor.GetTransform().Position();
  world.Step(30);
  EXPECT_EQ(survivor.GetTransform().Position(), stranded);
  EXPECT_EQ(survivor.Velocity(), glm::vec3(0.0f));
}

TEST(NavMeshAgentPlacement, WarpAndMovingTheObjectPutTheAgentElsewhere) {
  NavWorld world;
  world.MakeSurface(WallLevel());
  NavMeshAgent& agent = world.MakeAgent("Enemy", {-5, 0, 0});
  agent.SetDestination({-5, 0, -6});
  world.Step(10);
  EXPECT_TRUE(agent.Warp({5, 0.5f, 0}));
  // Warp drops the path, unlike moving the transform further down, which keeps it.
  EXPECT_FALSE(agent.HasPath());
  EXPECT_LT(Horizontal(agent.GetTransform().Position(), {5, 0, 0}), 0.01f);
  EXPECT_NEAR(agent.GetTransform().Position().y, 0.0f, 0.2f) << "put down on the ground";
  world.Step(30);
  EXPECT_LT(Horizontal(agent.GetTransform().Position(), {5, 0, 0}), 0.05f);
  // A warp to a place without mesh fails and also takes the agent off the mesh it was on.
  EXPECT_FALSE(agent.Warp({50, 0, 50}));
  EXPECT_FALSE(agent.IsOnNavMesh());

  // Code that moves the object takes the agent along; it walks on from there.
  agent.GetTransform().SetPosition({5, 0, 0});
  // A frame has to pass for the agent to take up a position set from outside.
  world.Step();
  ASSERT_TRUE(agent.IsOnNavMesh());
  agent.SetDestination({5, 0, -6});
  world.Step(10);
  agent.GetTransform().SetPosition({-5, 0, -6});
  world.Step();
  EXPECT_LT(agent.GetTransform().Position().x, -4.8f);
  EXPECT_TRUE(agent.HasPath());
  EXPECT_TRUE(world.StepUntil([&] { return Arrived(agent); }, 20.0));
  EXPECT_LT(Horizontal(agent.GetTransform().Position(), {5, 0, -6}), 0.1f);
}

TEST(NavMeshAgentCrowd, AgentsSteerAroundEachOther) {
  NavWorld world;
  world.MakeSurface(Soup().Floor(10.0f));
  NavMeshAgent& west = world.MakeAgent("West", {-6, 0, 0});
  // The 5 cm in z keep the two from meeting exactly head-on.
  NavMeshAgent& east = world.MakeAgent("East", {6, 0, 0.05f});
  west.SetDestination({6, 0, 0});
  east.SetDestination({-6, 0, 0});
  float closest = 100.0f;
  world.StepUntil(
      [&] {
        closest = std::min(closest, Horizontal(west.GetTransform().Position(), east.GetTransform().Position()));
        return Arrived(west) && Arrived(east);
      },
      30.0);
  // Distance between centres: two bodies that just touch are one sum of radii apart, and a tenth
  // of overlap is let pass.
  EXPECT_GT(closest, (west.radius + east.radius) * 0.9f) << "they passed through each other";
  EXPECT_LT(Horizontal(west.GetTransform().Position(), {6, 0, 0}), 0.3f);
  EXPECT_LT(Horizontal(east.GetTransform().Position(), {-6, 0, 0}), 0.3f);
}

TEST(NavMeshAgentCrowd, ASquadLargerThanOneCrowdAllWalks) {
  NavWorld world;
  world.MakeSurface(Soup().Floor(20.0f));
  std::vector<NavMeshAgent*> squad;
  std::vector<glm::vec3> starts;
  for (int i = 0; i < 50; ++i) {
    // Ten to a row, 1.5 m apart: soldier 23 stands in column 3 of row 2, at x = -15 + 4.5 = -10.5
    // and z = -15 + 3 = -12.
    starts.emplace_back(-15.0f + (i % 10) * 1.5f, 0.0f, -15.0f + (i / 10) * 1.5f);
    squad.push_back(&world.MakeAgent("Soldier" + std::to_string(i), starts.back()));
  }
  for (NavMeshAgent* soldier : squad) {
    ASSERT_TRUE(soldier->IsOnNavMesh()) << soldier->Name();
    soldier->SetDestination(soldier->GetTransform().Position() + glm::vec3(0, 0, 20));
  }
  world.Step(120);
  for (std::size_t i = 0; i < squad.size(); ++i) {
    EXPECT_TRUE(squad[i]->HasPath()) << squad[i]->Name();
    EXPECT_GT(squad[i]->GetTransform().Position().z, starts[i].z + 2.0f) << squad[i]->Name() << " stayed behind";
  }
}

TEST(NavMeshAgentCrowd, ChangedSettingsTakeEffectMidWalk) {
  NavWorld world;
  world.MakeSurface(Soup().Floor(20.0f));
  NavMeshAgent& runner = world.MakeAgent("Runner", {-15, 0, 0});
  runner.speed = 2.0f;
  runner.SetDestination({15, 0, 0});
  world.Step(60);
  const float walked = runner.GetTransform().Position().x;
  runner.speed = 6.0f;
  // High enough that going from 2 to 6 m/s takes about 0.04 s. At the old speed 60 frames would
  // bring only 2 m, so more than 5 proves the new one.
  runner.acceleration = 100.0f;
  world.Step(60);
  EXPECT_GT(runner.GetTransform().Position().x - walked, 5.0f) << "it runs at the new speed";

  // Grown wider than anyone the crowd was made for: the crowd is made anew around it.
  NavMeshAgent& giant = world.MakeAgent("Giant", {-15, 0, 6});
  giant.radius = 1.5f;
  // The wider radius is taken up in this step, and the runner, already walking, must come through
  // it with mesh and path intact.
  world.Step();
  ASSERT_TRUE(giant.IsOnNavMesh());
  EXPECT_TRUE(runner.IsOnNavMesh());
  EXPECT_TRUE(runner.HasPath()) << "the crowd made anew keeps the others' walks";
  giant.SetDestination({15, 0, 6});
  EXPECT_TRUE(world.StepUntil([&] { return Arrived(giant) && Arrived(runner); }, 20.0)) << "both stand at their goals";
}

} // namespace
} // namespace navtest
