// The kit's fixture level with the player's real soldier (controller, input, inventory,
// a rifle from its items) in place of the stand-in: the enemies notice it, chase and
// shoot it, and the rifle in its hand kills them; their objects are then removed.
#include "platform/engine/Engine.h"
#include "platform/engine/SceneLoader.h"
#include "platform/engine/World.h"
#include "platform/kit/HealthController.h"
#include "platform/kit/ShooterWeapon.h"
#include "platform/kit/ThirdPersonController.h"
#include "platform/kit/ai/ShooterAI.h"
#include "platform/nav/NavMeshAgent.h"
#include "support/SceneText.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

namespace aitest {
namespace {

TEST(AiWithThePlayersSoldier, EnemiesFightTheSoldierAndDieToTheRifleInItsHand) {
  testsupport::TestEngine test({.content = testsupport::GameContent(), .seed = 5});
  engine::Engine& engine = *test.engine;
  engine::Json scene = engine::SceneLoader::Parse(
      testsupport::ReadTestFile("platform/kit/ai/fixtures/kit_fixture.json"), "kit_fixture.json");
  // The stand-in gives way to the soldier template, toughened so that the fight lasts.
  for (auto& object : scene["objects"]) {
    if (object.value("name", "") == "Player") {
      object = engine::Json::parse(R"({ "template": "templates/kit/soldier.json", "name": "Player",
        "overrides": [ { "type": "HealthController", "maxHealth": 5000, "currentHealth": 5000 } ] })");
    }
  }
  engine::SceneLoader loader(engine.assets);
  engine.ReplaceActiveScene("KitFixture", 0, loader.BuildScene(scene, "kit_fixture.json"));
  engine::GameObject* player = engine::FindByExactName("Player");
  ASSERT_NE(player, nullptr);
  ASSERT_NE(player->GetComponent<kit::ThirdPersonController>(), nullptr);
  auto* health = player->GetComponent<kit::HealthController>();
  std::vector<kit::ShooterAI*> soldiers;
  for (nav::NavMeshAgent* agent : engine::FindByPath("/Level/Enemies")->GetComponentsInChildren<nav::NavMeshAgent>()) {
    soldiers.push_back(agent->GetComponent<kit::ShooterAI>());
  }
  ASSERT_FALSE(soldiers.empty());

  auto stepUntil = [&](const std::function<bool()>& done, double seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60) && !done(); ++i) {
      engine.Step();
    }
    return done();
  };
  kit::ShooterAI& first = *soldiers.front();
  ASSERT_TRUE(stepUntil([&] { return first.State() == kit::AiState::Shoot; }, 10.0)) << "it noticed the soldier";
  ASSERT_TRUE(stepUntil([&] { return health->CurrentHealth() < 5000.0f; }, 5.0)) << "and hit it";

  kit::ShooterWeapon* rifle = player->GetComponentInChildren<kit::ShooterWeapon>();
  ASSERT_NE(rifle, nullptr) << "the soldier holds the rifle from its start items";
  rifle->infiniteAmmo = true;
  const engine::Ref<engine::GameObject> body(&first.Owner());
  int shots = 0;
  while (!first.IsDead() && shots < 40) {
    const engine::GameObject* torso = first.Owner().FindByPath("Skeleton/Rig:Hips/Rig:Spine/Rig:Spine1");
    if (rifle->Shoot(torso->transform.Position() - rifle->MuzzlePosition(), player)) {
      ++shots;
    }
    engine.Step();
  }
  EXPECT_TRUE(first.IsDead()) << "after " << shots << " shots";
  EXPECT_TRUE(stepUntil([&] { return !body; }, 5.0)) << "its object is removed a few seconds after its death";
}

} // namespace
} // namespace aitest
