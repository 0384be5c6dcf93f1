/*
 * Loads the kit's fixture level with real content and plays it through: enemies are stood up,
 * noticed in their states, shot dead and removed. The fixture class builds a fresh engine and
 * scene for each test and gathers the player, its rifle, the terrain and the enemies' shooter AIs,
 * which the tests address by index. Time moves only when a test steps the engine, so the order of
 * steps, shots and checks decides what each check sees. Shapes flattened from an object's
 * renderers let one test compare a soldier's last drawn frame with the body left in its place.
 */
#include "platform/engine/Engine.h"
#include "platform/engine/World.h"
#include "platform/engine/animation/Animator.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/render/MeshRenderer.h"
#include "platform/engine/render/ModelRenderer.h"
#include "platform/engine/render/Terrain.h"
#include "platform/kit/DamageReceiver.h"
#include "platform/kit/DeadBody.h"
#include "platform/kit/HealthController.h"
#include "platform/kit/Ragdoll.h"
#include "platform/kit/ShooterWeapon.h"
#include "platform/kit/ai/ShooterAI.h"
#include "platform/nav/NavMeshAgent.h"
#include "support/SceneText.h"
#include "support/TestEngine.h"

#include <glm/gtc/epsilon.hpp>
#include <gtest/gtest.h>

namespace aitest {
namespace {

using kit::AiState;

// Both paths start from a soldier's own object, since they are looked up through its Owner().
constexpr const char* kSpine1 = "Skeleton/Rig:Hips/Rig:Spine/Rig:Spine1";
constexpr const char* kHead = "Skeleton/Rig:Hips/Rig:Spine/Rig:Spine1/Rig:Spine2/Rig:Neck/Rig:Head";

// A shape a soldier draws: what and how big, and where in the world.
struct Shape {
  std::string what; // a shape's mesh, or a model's joint
  // A mesh's own size; model entries carry 1, as their scale is in the pose.
  glm::vec3 size;
  glm::mat4 pose;
};

// Looks upward from the part, so a shape nested at any depth below a gun's object counts as the
// gun's.
bool InGun(const engine::Component& c) {
  return c.Owner().GetComponentInParent<kit::ShooterWeapon>() != nullptr;
}

// What is drawn under `root`, in hierarchy order, the guns' left out unless asked for:
// each shape switched on, and each joint of each model where its skin puts it.
std::vector<Shape> ShapesOf(engine::GameObject& root, bool withGuns = false) {
  std::vector<Shape> shapes;
  for (engine::MeshRenderer* r : root.GetComponentsInChildren<engine::MeshRenderer>()) {
    if (r->IsEnabled() && (withGuns || !InGun(*r))) {
      shapes.push_back(
          {"mesh " + std::to_string(static_cast<int>(r->mesh)), r->size, r->Owner().transform.LocalToWorld()});
    }
  }
  for (engine::ModelRenderer* r : root.GetComponentsInChildren<engine::ModelRenderer>()) {
    if (!r->IsEnabled() || (!withGuns && InGun(*r))) {
      continue;
    }
    // A model without a skin has no joints to list, so it gives one entry, placed by its node 0.
    if (r->model->Skins().empty()) {
      shapes.push_back({r->model.Path(), glm::vec3(1.0f), r->NodeWorld(0)});
      continue;
    }
    std::vector<glm::mat4> joints;
    r->SkinMatrices(0, joints);
    // The joint's index goes into the name, so two lists can be matched entry by entry and a
    // changed joint order shows up as a different name.
    for (std::size_t j = 0; j < joints.size(); ++j) {
      shapes.push_back({r->model.Path() + " joint " + std::to_string(j), glm::vec3(1.0f), joints[j]});
    }
  }
  return shapes;
}

// The kit's fixture level on the real content: terrain under a navigation surface, the
// stand-in player with a rifle, and four enemies copied from the kit's enemy template
// under "/Level/Enemies" (the last one not yet switched on).
class AiScene : public ::testing::Test {
protected:
  void SetUp() override {
    // The scene must be loaded before the lookups below, which search the active scene. A failed
    // ASSERT here keeps the test body from running with null pointers.
    testsupport::LoadScene(*engine, testsupport::ReadTestFile("platform/kit/ai/fixtures/kit_fixture.json"),
                           "KitFixture", 0, "kit_fixture.json");
    player = engine::FindByExactName("Player");
    ASSERT_NE(player, nullptr);
    rifle = player->GetComponentInChildren<kit::ShooterWeapon>();
    ground = engine::FindObjectOfType<engine::Terrain>();
    engine::GameObject* enemies = engine::FindByPath("/Level/Enemies");
    ASSERT_NE(enemies, nullptr);
    // The fourth enemy is switched off in the fixture; without IncludeInactive the list would hold
    // three and soldiers[3] would be out of range.
    for (nav::NavMeshAgent* agent :
         enemies->GetComponentsInChildren<nav::NavMeshAgent>(engine::Search::IncludeInactive)) {
      soldiers.push_back(agent->GetComponent<kit::ShooterAI>());
    }
  }

  void Step(double seconds) { test.Step(test.FramesIn(seconds)); }
  bool StepUntil(const std::function<bool()>& done, double seconds) { return test.StepUntil(done, seconds); }
  // Takes the height from the terrain at (x, z), so the player stands on the ground wherever a
  // test puts it.
  void MovePlayer(float x, float z) { player->transform.SetPosition({x, ground->HeightAt({x, 0.0f, z}), z}); }
  float PlayerHealth() const { return player->GetComponent<kit::HealthController>()->CurrentHealth(); }

  // Scripted shots from the player's rifle at one bone of the soldier until it dies.
  int ShootDead(kit::ShooterAI& soldier, const char* bone) {
    int shots = 0;
    // The soldier's object may be removed while the loop steps the engine. The Ref turns empty
    // then, where the plain reference would dangle, so the loop tests it before each use.
    const engine::Ref<kit::ShooterAI> alive(&soldier);
    while (alive && !alive->IsDead() && shots < 20) {
      const engine::GameObject* zone = alive->Owner().FindByPath(bone);
      // Aims a little along the bone from its joint. The point is worked out anew each pass
      // because the bone moves with the animation.
      const glm::vec3 point = zone->transform.Position() + zone->transform.Up() * 0.08f;
      // Only shots that really leave the gun are counted, so the result can be compared with an
      // exact number of hits needed.
      if (rifle->Shoot(point - rifle->MuzzlePosition(), player)) {
        ++shots;
      }
      // Stepping after every try, fired or not, lets game time pass so that the rifle can fire
      // again.
      engine->Step();
    }
    return shots;
  }

  // Must stay declared before `engine`, which is a reference into it; members are initialised in
  // the order of declaration.
  testsupport::TestEngine test{testsupport::EngineSetup{.content = testsupport::GameContent(), .seed = 3}};
  std::unique_ptr<engine::Engine>& engine = test.engine;
  engine::GameObject* player = nullptr;
  kit::ShooterWeapon* rifle = nullptr;
  engine::Terrain* ground = nullptr;
  // Plain pointers, valid only while the enemies exist; tests that outlive an enemy hold a Ref to
  // its object instead.
  std::vector<kit::ShooterAI*> soldiers;
};

TEST_F(AiScene, TheEnemyTemplateCarriesASoldier) {
  ASSERT_EQ(soldiers.size(), 4u);
  kit::ShooterAI& ai = *soldiers[0];
  EXPECT_EQ(ai.Owner().name, "Enemy (1)");
  EXPECT_EQ(ai.Owner().tag, "Enemy");
  ASSERT_NE(ai.Gun(), nullptr);
  EXPECT_EQ(ai.Gun()->Owner().name, "Gun") << "the first shooter weapon depth-first";
  EXPECT_NE(ai.Gun()->Owner().GetComponentInChildren<engine::AudioSource>(), nullptr);
  EXPECT_NE(ai.AlertSource(), nullptr);
  EXPECT_NE(ai.Health(), nullptr);
  EXPECT_EQ(ai.deathMode, kit::DeathMode::AnimationThenRagdoll) << "the death clip, then the body goes limp";
  ASSERT_NE(ai.Body(), nullptr);
  EXPECT_NE(ai.Body()->hips.Get(), nullptr);
  std::vector<std::string> zones;
  for (kit::DamageReceiver* r : ai.Owner().GetComponentsInChildren<kit::DamageReceiver>()) {
    zones.push_back(r->Owner().name);
  }
  for (const char* bone : {"Rig:Hips", "Rig:Spine", "Rig:Spine1", "Rig:Head", "Rig:HeadTop_End"}) {
    EXPECT_NE(std::find(zones.begin(), zones.end(), bone), zones.end()) << bone;
  }
  // This multiplier is what makes one head shot enough in the tests below: 25 x 4 = 100, as much
  // as four torso shots of 25.
  EXPECT_EQ(soldiers[2]->Owner().FindByPath(kHead)->GetComponent<kit::DamageReceiver>()->damageMultiplier, 4.0f)
      << "the copy's override";
  EXPECT_EQ(soldiers[1]->patrolPoints.size(), 2u);
}

TEST_F(AiScene, EnemiesNoticeChaseAndShootThePlayerAndDieToItsShots) {
  ASSERT_EQ(soldiers.size(), 4u);
  kit::ShooterAI &first = *soldiers[0], &patroller = *soldiers[1], &far = *soldiers[2], &sleeper = *soldiers[3];
  // Taken while all four live, so that the checks at the end can tell a removed object from a
  // present one.
  std::vector<engine::Ref<engine::GameObject>> bodies;
  for (kit::ShooterAI* s : soldiers) {
    bodies.emplace_back(&s->Owner());
  }

  ASSERT_TRUE(StepUntil([&] { return first.State() == AiState::Shoot && patroller.State() == AiState::Shoot; }, 8.0));
  EXPECT_EQ(far.State(), AiState::Idle) << "40 m off, beyond its 30 m";
  Step(2.0);
  EXPECT_LT(PlayerHealth(), 5000.0f) << "they hit the player";

  MovePlayer(-10.0f, 14.0f);
  // Waits for the chase to begin before noting the position, so the distance measured below is the
  // walk itself.
  ASSERT_TRUE(StepUntil([&] { return far.State() == AiState::Chase; }, 3.0));
  const glm::vec3 from = far.Owner().transform.Position();
  ASSERT_TRUE(StepUntil([&] { return far.State() == AiState::Shoot; }, 8.0));
  EXPECT_GT(glm::distance(far.Owner().transform.Position(), from), 1.0f) << "it walked into range first";

  EXPECT_EQ(ShootDead(far, kHead), 1) << "25 damage x the head's 4";
  ASSERT_TRUE(bodies[2]) << "the dead lie for their three seconds";
  EXPECT_EQ(ShootDead(first, kSpine1), 4) << "25 damage x 1, four times";
  EXPECT_EQ(ShootDead(patroller, kSpine1), 4);
  EXPECT_TRUE(far.Body()->IsDead()) << "it plays its death clip, then goes limp";

  // The last one switched on as the player nears it.
  sleeper.Owner().SetActive(true);
  MovePlayer(20.0f, -2.0f);
  ASSERT_TRUE(StepUntil([&] { return sleeper.State() == AiState::Shoot; }, 6.0));
  EXPECT_EQ(ShootDead(sleeper, kSpine1), 4);

  EXPECT_TRUE(bodies[0]) << "the dead lie for their three seconds";
  // Longer than the three seconds the dead lie, counted from the last kill, so the sleeper's
  // object is gone too.
  Step(3.1);
  for (const auto& body : bodies) {
    EXPECT_FALSE(body) << "every enemy's object is gone";
  }
  EXPECT_TRUE(engine::FindByPath("/Level/Enemies")
                  ->GetComponentsInChildren<nav::NavMeshAgent>(engine::Search::IncludeInactive)
                  .empty());
}

// The level waits for a dead enemy's object to go; what it leaves is its model as it
// lay at that moment, with nothing of the soldier about it, for the rest of the mission.
TEST_F(AiScene, ARemovedEnemyLeavesItsBodyWhereItFell) {
  ASSERT_EQ(soldiers.size(), 4u);
  kit::ShooterAI& far = *soldiers[2];
  // Fetched through the soldier while it still exists; the parent outlives it and is needed for
  // the checks on the body.
  engine::GameObject& enemies = *far.Owner().Parent();
  const engine::Ref<engine::GameObject> soldier(&far.Owner());
  // Counted on the living soldier with its gun, as the upper bound for what the body may draw
  // later.
  const std::size_t drawnWithGun = ShapesOf(far.Owner(), true).size();
  Step(0.5);
  ASSERT_EQ(ShootDead(far, kHead), 1);
  // Read one step after the deadly shot, before the death clip has had time to lower the hips.
  const float standingHips = far.Body()->hips->transform.Position().y;
  Step(0.5);
  EXPECT_FALSE(far.Body()->IsRagdollActive()) << "the death clip plays first";
  EXPECT_TRUE(far.Owner().GetComponent<engine::Animator>()->IsInState("Death"));
  // Brings the time since death to about 0.5 + 2.4 = 2.9 s, just short of the removal at three
  // seconds.
  Step(2.4);
  EXPECT_TRUE(far.Body()->IsRagdollActive()) << "then the body goes limp";
  ASSERT_TRUE(soldier) << "the dead lie for their three seconds";
  EXPECT_LT(far.Body()->hips->transform.Position().y, standingHips - 0.4f) << "it lies where it fell";
  // Its pose on its last frame (the body lies still by now).
  std::vector<Shape> lastPose;
  // Twelve frames are 0.2 s at 60 a second, enough to pass from 2.9 s over the three-second mark.
  // The shapes are taken before each step, so when a step removes the soldier, lastPose holds the
  // frame just before.
  for (int frame = 0; frame < 12 && soldier; ++frame) {
    lastPose = ShapesOf(*soldier);
    engine->Step();
  }
  ASSERT_FALSE(soldier) << "removed after its three seconds";

  engine::GameObject* body = engine::FindByPath("/Level/Enemies/DeadBody");
  ASSERT_NE(body, nullptr);
  EXPECT_EQ(body->Parent(), &enemies);
  EXPECT_TRUE(enemies.GetComponentsInChildren<nav::NavMeshAgent>(engine::Search::IncludeInactive).size() == 3u)
      << "the three living enemies' agents, and none of the body";
  EXPECT_TRUE(engine::FindObjectsWithTag("Enemy", engine::Search::IncludeInactive).size() == 3u)
      << "the three other soldiers; the body is no enemy";
  body->VisitTree([&](engine::GameObject& part) {
    EXPECT_EQ(part.tag, "Untagged") << part.Path();
    for (const auto& c : part.Components()) {
      const bool shape = dynamic_cast<engine::MeshRenderer*>(c.get()) != nullptr ||
                         dynamic_cast<engine::ModelRenderer*>(c.get()) != nullptr;
      // The DeadBody component is accepted on the root alone; every other part may carry nothing
      // but renderers.
      const bool remains = &part == body && dynamic_cast<kit::DeadBody*>(c.get()) != nullptr;
      EXPECT_TRUE(shape || remains) << part.Path() << " carries a " << c->TypeName();
    }
  });

  // The body has no weapon component by which InGun could leave shapes out, so a gun copied into
  // it would be counted here and break the match in size.
  const std::vector<Shape> left = ShapesOf(*body);
  ASSERT_EQ(left.size(), lastPose.size());
  EXPECT_LT(left.size(), drawnWithGun) << "the gun stays out";
  for (std::size_t i = 0; i < left.size(); ++i) {
    EXPECT_EQ(left[i].what, lastPose[i].what) << i;
    EXPECT_EQ(left[i].size, lastPose[i].size) << i;
    for (int column = 0; column < 4; ++column) {
      // Compares the world matrices column by column with a small tolerance, since the body's
      // transforms are computed by another route than the soldier's.
      EXPECT_TRUE(glm::all(glm::epsilonEqual(left[i].pose[column], lastPose[i].pose[column], 1e-3f)))
          << "shape " << i << " moved";
    }
  }

  Step(120.0);
  EXPECT_EQ(engine::FindByPath("/Level/Enemies/DeadBody"), body) << "two minutes later it lies there still";
  EXPECT_EQ(ShapesOf(*body).size(), lastPose.size());
}

} // namespace
} // namespace aitest
