// Deaths in the game's own mission at base 2: a killed enemy's object goes, as the
// level's counters wait for, and its body stays; the soldier's own death is heard and
// seen, ends the play controls and hands the mission over to its loss.
#include "game/enemies/PlayerObjectCountCheck.h"
#include "game/mission/GameManager.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Input.h"
#include "platform/engine/PrefStore.h"
#include "platform/engine/World.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/render/MeshRenderer.h"
#include "platform/engine/render/ModelRenderer.h"
#include "platform/engine/ui/Text.h"
#include "platform/kit/HealthController.h"
#include "platform/kit/Ragdoll.h"
#include "platform/kit/ShooterInput.h"
#include "platform/kit/ShooterWeapon.h"
#include "platform/kit/ai/ShooterAI.h"
#include "support/SceneText.h"
#include "support/TestEngine.h"
#include "support/TestPrefs.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace missiontest {
namespace {

constexpr int kGameplayScene = 5;

class MissionDeath : public ::testing::Test {
protected:
  // The members are built before this body runs, so engine can already be used here. The base,
  // character and guns are written now so that they are in place before Play loads the scene.
  MissionDeath() {
    engine->scenes.ReadBuildList();
    prefs->SetInt("CurrentBase", 2);
    prefs->SetString("PlayerCharacter", "Male1");
    prefs->SetString("GunSelected_1", "AK47");
    prefs->SetString("GunSelected_2", "COLT");
  }
  // The mission after its briefing, as its start button leaves it.
  void Play() {
    ASSERT_TRUE(engine->scenes.LoadNow(kGameplayScene));
    Seconds(1.5);
    Mission().ResumeGame();
    engine->Run(2);
  }
  void Seconds(double seconds) { test.Step(test.FramesIn(seconds)); }
  game::GameManager& Mission() { return *game::GameManager::Instance; }
  engine::GameObject& Soldier() { return *Mission().character; }

  // Declared ahead of test, so the preferences exist before the engine is made and outlast it:
  // members are built in this order and destroyed in reverse.
  testsupport::TestPrefs prefs;
  testsupport::TestEngine test{
      testsupport::EngineSetup{.content = testsupport::GameContent(), .screen = std::pair{1280, 720}}};
  std::unique_ptr<engine::Engine>& engine = test.engine;
};

TEST_F(MissionDeath, AKilledEnemyIsRemovedAndItsBodyStaysUncounted) {
  Play();
  // The test runs for more than a minute, and a soldier who died in that time would bring on the
  // mission's loss.
  Soldier().GetComponent<kit::HealthController>()->isImmortal = true;
  game::GameManager& mission = Mission();
  mission.Task_1.at(0)->SetActive(true);
  mission.StartRoutine(mission.ShowRemaingEnemies());
  const auto& enemies = Soldier().GetComponent<game::PlayerObjectCountCheck>()->enemies;
  kit::ShooterAI* enemy = mission.level->GetComponentInChildren<kit::ShooterAI>();
  ASSERT_NE(enemy, nullptr);
  // The reference turns false once the object is destroyed, which ends the loop below. The parent
  // is fetched now because the dead enemy can't be asked for it later.
  const engine::Ref<engine::GameObject> killed(&enemy->Owner());
  engine::GameObject& hips = *killed->FindByPath("Skeleton/Rig:Hips");
  const engine::GameObject& parent = *killed->Parent();

  enemy->Health()->TakeDamage(kit::Damage{.amount = 500.0f});
  // hips is a plain reference into the enemy and may not be read once killed is false. So the
  // position is stored before each frame, and lastHips ends as the pose at the start of the frame
  // that removed the enemy. The loop gives up after 60 * 8 = 480 frames.
  glm::vec3 lastHips = hips.transform.Position();
  for (int frame = 0; frame < 60 * 8 && killed; ++frame) {
    lastHips = hips.transform.Position();
    engine->Run(1);
  }
  ASSERT_FALSE(killed) << "the level's clearing stage waits for the object to go";
  // The counter rewrites its label once a second, so 1.1 s takes in at least one update after the
  // removal.
  Seconds(1.1);
  const std::string count = "1 / " + std::to_string(enemies.size());
  EXPECT_EQ(mission.Task_1.at(0)->Child(1).GetComponent<engine::Text>()->text, count);

  engine::GameObject* body = parent.FindByPath("DeadBody");
  ASSERT_NE(body, nullptr) << "a body lies where it fell";
  const engine::GameObject* bodyHips = body->FindByPath("Skeleton/Rig:Hips");
  ASSERT_NE(bodyHips, nullptr);
  EXPECT_LT(glm::distance(bodyHips->transform.Position(), lastHips), 1e-3f) << "in its last pose";
  // The body is the enemy's model on a copy of its skeleton.
  const auto* model = body->GetComponent<engine::ModelRenderer>();
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(model->skeleton.Get(), body->FindByPath("Skeleton"));
  std::vector<std::string> kinds;
  // Mesh renderers are passed over and the other components are listed in visiting order. The
  // comparison below therefore fails on an extra component, a missing one or a second copy, not
  // just on a wrong kind.
  body->VisitTree([&](engine::GameObject& part) {
    EXPECT_NE(part.tag, "Enemy") << part.Path();
    for (const auto& c : part.Components()) {
      if (dynamic_cast<engine::MeshRenderer*>(c.get()) == nullptr) {
        kinds.emplace_back(c->TypeName());
      }
    }
  });
  EXPECT_EQ(kinds, (std::vector<std::string>{"ModelRenderer", "DeadBody"}))
      << "shapes only: no AI, agent, health, collider or marker";

  Seconds(60.0);
  EXPECT_EQ(parent.FindByPath("DeadBody"), body) << "a minute later it is there still";
  EXPECT_EQ(mission.Task_1.at(0)->Child(1).GetComponent<engine::Text>()->text, count);
}

TEST_F(MissionDeath, TheSoldiersDeathIsHeardEndsThePlayControlsAndLocksTheInput) {
  Play();
  engine::GameObject& soldier = Soldier();
  engine::GameObject& controls = *Mission().gamePanels.at(0);
  ASSERT_TRUE(controls.ActiveSelf());
  const engine::GameObject& hips = *soldier.FindByPath("Skeleton/Rig:Hips");
  const float standing = hips.transform.Position().y;
  const engine::AudioSource& voice = *soldier.GetComponent<engine::AudioSource>();
  kit::ShooterWeapon& gun = *soldier.GetComponentInChildren<kit::ShooterWeapon>();

  soldier.GetComponent<kit::HealthController>()->TakeDamage(kit::Damage{.amount = 500.0f});
  std::vector<std::string> heard;
  // No frame has run since the damage, so the sound and the hidden controls must come from within
  // the TakeDamage call itself.
  for (const engine::AudioVoice& one : voice.OneShots()) {
    heard.push_back(one.clip->Name());
  }
  EXPECT_EQ(heard, std::vector<std::string>{"death"});
  EXPECT_FALSE(controls.ActiveSelf()) << "the play controls go at once";

  // The death sequence goes to slow motion (0.4) at once, so the lock's 0.25 s of game
  // time take 0.625 s.
  Seconds(0.7);
  EXPECT_TRUE(soldier.GetComponent<kit::ShooterInput>()->IsInputLocked());
  // Taken after the lock, so a shot fired earlier doesn't count against the half second in which
  // the key is held.
  const int shots = gun.ShotsFired();
  engine::Input::Current().PressKey("f");
  Seconds(0.5);
  engine::Input::Current().ReleaseKey("f");
  EXPECT_EQ(gun.ShotsFired(), shots) << "the dead do not shoot";

  // By the checks below 0.7 + 0.5 + 1.5 = 2.7 s have been stepped since the death, time for the
  // ragdoll to take over and the hips to drop more than 0.4 below their standing height.
  Seconds(1.5);
  EXPECT_TRUE(soldier.GetComponent<kit::Ragdoll>()->IsRagdollActive());
  EXPECT_LT(hips.transform.Position().y, standing - 0.4f) << "the body is down";
  EXPECT_FALSE(controls.ActiveSelf());
}

} // namespace
} // namespace missiontest
