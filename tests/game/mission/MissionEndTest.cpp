// The game's own mission at base 2, played to its ends: clearing the base and the level
// script's completion win it, the soldier's death loses it, and a revive after a
// checkpoint brings the soldier back to win it still. A test script takes the place of the
// base's own on the level, and the test calls the mission as the script does once the
// base is cleared (SaveCheckPoint, then LevelCompleted).
#include "MissionOutcomeSupport.h"
#include "game/frontend/AutoWriter_Orvik.h"
#include "game/mission/GameManager.h"
#include "game/mission/LevelScript.h"
#include "game/services/AllAdsSettings.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/engine/device/SystemInfo.h"
#include "platform/engine/ui/Button.h"
#include "platform/fx/GlitchEffect.h"
#include "platform/fx/TvNoiseEffect.h"
#include "platform/kit/HealthController.h"
#include "platform/kit/ShooterInput.h"
#include "platform/kit/ai/ShooterAI.h"
#include "platform/services/AdOverlay.h"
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

std::vector<std::string> OutcomeEvents(const std::string& outcome) {
  return {outcome + "level_2", outcome + "playername_Male1", outcome + "weapon1_AK47", outcome + "weapon2_COLT"};
}

class MissionEnd : public ::testing::Test {
protected:
  MissionEnd() {
    engine->scenes.ReadBuildList();
    prefs->SetInt("CurrentBase", 2);
    prefs->SetInt("CurrentBaseLock", 2);
    prefs->SetString("PlayerCharacter", "Male1");
    prefs->SetString("GunSelected_1", "AK47");
    prefs->SetString("GunSelected_2", "COLT");
  }
  // The mission after its briefing, as its start button leaves it, with the level's
  // script in place.
  void Play() {
    ASSERT_TRUE(engine->scenes.LoadNow(kGameplayScene));
    // The base's own script goes: it would speak its intro over these tests' lines and
    // end the mission by itself once the base is cleared.
    for (const auto& component : Mission().level->Components()) {
      if (component->TypeName() == "Other_Levels") {
        engine::Destroy(component.get());
      }
    }
    Seconds(1.5);
    Mission().ResumeGame();
    engine->Run(2);
    TestLevelScript& script = Mission().level->AddComponent<TestLevelScript>();
    ASSERT_EQ(game::LevelScript::Current(), &script);
    // The operator's last line closes a won mission; any of the game's voices will do.
    script.voiceOvers_Operator = {Mission().failEffects.at(0)};
    script.voiceOvers_Seeker = {Mission().failEffects.at(2)};
  }
  void Seconds(double seconds) { test.Step(test.FramesIn(seconds)); }
  bool Until(const std::function<bool()>& done, double seconds) { return test.StepUntil(done, seconds); }
  game::GameManager& Mission() { return *game::GameManager::Instance; }
  engine::GameObject& Soldier() { return *Mission().character; }
  engine::GameObject& Panel(int n) { return *Mission().gamePanels.at(static_cast<std::size_t>(n)); }
  const std::vector<std::string>& Events() { return game::AllAdsSettings::Instance.Require().LoggedEvents(); }
  void Tap(const std::string& path) {
    engine::GameObject& control = testsupport::ObjectAt(path);
    ASSERT_TRUE(control.ActiveInHierarchy()) << path;
    control.GetComponent<engine::Button>()->Press();
  }
  // Every enemy of the base dies, and the level script's clearing is done: the
  // checkpoint where the soldier stands, then the objective.
  void ClearTheBase() {
    Soldier().GetComponent<kit::HealthController>()->isImmortal = true;
    for (kit::ShooterAI* enemy : Mission().level->GetComponentsInChildren<kit::ShooterAI>()) {
      enemy->Health()->TakeDamage(kit::Damage{.amount = 1000.0f});
    }
    ASSERT_TRUE(Until([&] { return Mission().level->GetComponentsInChildren<kit::ShooterAI>().empty(); }, 10.0))
        << "the bodies' owners go";
    Mission().SaveCheckPoint();
    Mission().LevelCompleted();
  }
  void ExpectWon() {
    ASSERT_TRUE(Until([&] { return Panel(2).ActiveSelf() && Events().size() >= 4; }, 10.0));
    Seconds(0.5);
    EXPECT_TRUE(game::GameManager::isWin);
    EXPECT_EQ(engine::Time::Scale(), 0.0);
    EXPECT_EQ(prefs->GetInt("CurrentBaseLock"), 3);
    EXPECT_FALSE(Panel(1).ActiveSelf());
  }
  void Die() {
    Soldier().GetComponent<kit::HealthController>()->isImmortal = false;
    Soldier().GetComponent<kit::HealthController>()->TakeDamage(kit::Damage{.amount = 1000.0f});
  }

  testsupport::TestPrefs prefs;
  testsupport::TestEngine test{
      testsupport::EngineSetup{.content = testsupport::GameContent(), .screen = std::pair{1280, 720}}};
  std::unique_ptr<engine::Engine>& engine = test.engine;
};

TEST_F(MissionEnd, ClearingTheBaseEndsInTheMissionCompletePanel) {
  Play();
  ClearTheBase();
  ExpectWon();
  EXPECT_EQ(Events(), OutcomeEvents("win"));
}

TEST_F(MissionEnd, DyingPlaysTheDeathSequenceAndShowsTheFailPanel) {
  Play();
  Die();
  Seconds(0.5);
  EXPECT_EQ(engine::Time::Scale(), 0.4) << "slow motion";
  EXPECT_TRUE(engine::FindObjectOfType<fx::GlitchEffect>()->IsEnabled());
  bool noise = false;
  std::vector<std::string> lines;
  const bool failed = Until(
      [&] {
        noise = noise || engine::FindObjectOfType<fx::TvNoiseEffect>()->IsEnabled();
        const auto& line = *Mission().likhLyBhai;
        const std::string text = line.MyTextFile.value_or("");
        if (line.TextActive && (lines.empty() || lines.back() != text)) {
          lines.push_back(text);
        }
        return Panel(1).ActiveSelf();
      },
      20.0);
  ASSERT_TRUE(failed);
  EXPECT_TRUE(noise) << "the television noise over the voices";
  EXPECT_EQ(lines, Mission().failPyJoBolnaH) << "the two death lines";
  EXPECT_EQ(Events(), OutcomeEvents("lose"));
  EXPECT_EQ(engine::Time::Scale(), 1.0);
  EXPECT_FALSE(Mission().level->ActiveSelf());
  EXPECT_FALSE(engine::FindObjectOfType<fx::TvNoiseEffect>()->IsEnabled());
  EXPECT_FALSE(game::GameManager::isWin);
  EXPECT_EQ(prefs->GetInt("CurrentBaseLock"), 2);

  Tap("/Canvas/FailPanel/Revive");
  EXPECT_FALSE(testsupport::ObjectAt("/Canvas/Reward").ActiveSelf()) << "no checkpoint, no revive";
}

// The revive through the networks: a device that gets rewarded ads, the loadout
// screen's requests made, the loss's video closed, and the rewarded video watched to
// its end (nobody watches here: it closes itself after its time).
TEST_F(MissionEnd, ARevivedSoldierIsBackAtTheCheckpointAndTheBaseCanStillBeWon) {
  engine::SystemInfo::SetSystemMemorySize(4096);
  Play();
  game::AllAdsSettings::Instance.Require().initMainMenuADs();
  Seconds(4.5);
  Mission().SaveCheckPoint();
  const glm::vec3 checkpoint = Mission().checkPointPosition;
  Soldier().transform.SetPosition(checkpoint + glm::vec3(6, 0, 4));
  Seconds(0.5);
  Die();
  ASSERT_TRUE(Until([&] { return Panel(1).ActiveSelf(); }, 20.0));
  auto anAd = [] { return engine::FindObjectOfType<services::AdOverlay>() != nullptr; };
  ASSERT_TRUE(Until(anAd, 1.0)) << "the loss brings a video";
  ASSERT_TRUE(Until([&] { return !anAd(); }, 8.0));

  Tap("/Canvas/FailPanel/Revive");
  Tap("/Canvas/Reward/Card/Watch");
  EXPECT_EQ(prefs->GetString("Reward"), "Respawn");
  test.Step();
  ASSERT_TRUE(anAd()) << "the rewarded video";
  Seconds(5.0);
  EXPECT_FALSE(Soldier().ActiveInHierarchy()) << "not before the video's end";
  ASSERT_TRUE(Until([&] { return testsupport::ObjectAt("/Canvas/Tactile-Panel").ActiveSelf(); }, 12.0));
  Seconds(0.5);
  EXPECT_LT(glm::distance(Soldier().transform.Position(), checkpoint), 0.3f);
  EXPECT_EQ(Soldier().GetComponent<kit::HealthController>()->CurrentHealth(), 100.0f);
  EXPECT_TRUE(Soldier().ActiveInHierarchy());
  EXPECT_TRUE(Panel(0).ActiveSelf()) << "the play controls";
  EXPECT_FALSE(Soldier().GetComponent<kit::ShooterInput>()->IsInputLocked());
  EXPECT_TRUE(Mission().level->ActiveSelf());
  EXPECT_TRUE(Mission().environment->ActiveSelf());

  ClearTheBase();
  ExpectWon();
  EXPECT_EQ(std::vector<std::string>(Events().begin() + 4, Events().end()), OutcomeEvents("win"));
}

TEST_F(MissionEnd, TheHealthPackAtTheStartRestoresTheSoldiersHealth) {
  Play();
  kit::HealthController& health = *Soldier().GetComponent<kit::HealthController>();
  health.ChangeHealth(30.0f);
  engine::GameObject* pack = engine::FindByExactName("HealthPack");
  ASSERT_NE(pack, nullptr);
  const engine::Ref<engine::GameObject> ref(pack);
  Soldier().transform.SetPosition(pack->transform.Position());
  ASSERT_TRUE(Until([&] { return !ref; }, 2.0)) << "walking into it picks it up";
  EXPECT_EQ(health.CurrentHealth(), health.MaxHealth());
}

// The ninth base's bomb site in the game's content, with a test script that holds it:
// the plant, the countdown, and the blast deciding the end.
class BombSite : public MissionEnd {
protected:
  void PlayBombBase() {
    prefs->SetInt("CurrentBase", 9);
    prefs->SetInt("CurrentBaseLock", 9);
    ASSERT_TRUE(engine->scenes.LoadNow(kGameplayScene));
    // The base's own script goes: the test's script holds the site.
    for (const auto& component : Mission().level->Components()) {
      if (component->TypeName() == "Other_Levels") {
        engine::Destroy(component.get());
      }
    }
    Seconds(1.5);
    TestLevelScript& script = Mission().level->AddComponent<TestLevelScript>();
    engine::GameObject* site = Mission().level->FindByPath("BombPlace");
    ASSERT_NE(site, nullptr);
    site->SetActive(true);
    script.bombPlace = site;
    script.bombBlastPlace = Mission().level->FindByPath("BombBlastPlace");
    script.voiceOvers_Operator = {Mission().failEffects.at(0)};
    script.voiceOvers_Seeker = {Mission().failEffects.at(2)};
    Soldier().GetComponent<kit::HealthController>()->isImmortal = true;
    Mission().StartRoutine(Mission().PlantTheBomb());
  }
  TestLevelScript& Script() { return *Mission().level->GetComponent<TestLevelScript>(); }
};

TEST_F(BombSite, NotBeingSafeWhenTheBombGoesOffLosesTheMission) {
  PlayBombBase();
  engine::GameObject& site = *Script().bombPlace;
  Seconds(4.0);
  EXPECT_TRUE(Mission().bombProccess->ActiveSelf()) << "the planting bar";
  ASSERT_TRUE(Until([&] { return Mission().UI_bomb->ActiveSelf(); }, 8.0)) << "the countdown icon";
  EXPECT_TRUE(site.Child(0).ActiveSelf()) << "the bomb";
  EXPECT_FALSE(site.Child(1).ActiveSelf()) << "the placeholder";
  EXPECT_TRUE(site.Child(2).ActiveSelf()) << "the planted marks";
  ASSERT_TRUE(Until([&] { return Mission().bombPhatnyKoHTyar; }, 25.0)) << "the blast";
  ASSERT_TRUE(Until([&] { return Panel(1).ActiveSelf(); }, 1.0));
  EXPECT_FALSE(Panel(2).ActiveSelf());
  EXPECT_EQ(Events(),
            std::vector<std::string>({"loselevel_9", "loseplayername_Male1", "loseweapon1_AK47", "loseweapon2_COLT"}));
}

TEST_F(BombSite, SafeAsTheBombGoesOffWinsWithTheBlastBehindTheSoldier) {
  PlayBombBase();
  ASSERT_TRUE(Until([&] { return Mission().UI_bomb->ActiveSelf(); }, 12.0));
  Script().kiaPlayerSafeH = true;
  Mission().bombPhatnyKoHTyar = true;
  bool slowed = false;
  ASSERT_TRUE(Until(
      [&] {
        slowed = slowed || engine::Time::Scale() == 0.25;
        return Panel(2).ActiveSelf();
      },
      10.0));
  EXPECT_FALSE(slowed) << "only the first and eighth bases slow the blast";
  const engine::GameObject* blast = engine::FindByExactName("BombBlast");
  ASSERT_NE(blast, nullptr) << "the blast effect";
  EXPECT_LT(glm::distance(blast->transform.Position(), Script().bombBlastPlace->transform.Position()), 1e-3f);
  EXPECT_TRUE(game::GameManager::isWin);
  ASSERT_TRUE(Until([&] { return Events().size() == 4; }, 2.0)) << "the win's events, then the unlock";
  EXPECT_EQ(Events().at(0), "winlevel_9");
  EXPECT_EQ(prefs->GetInt("CurrentBaseLock"), 10) << "the ninth base unlocks the tenth";
}

} // namespace
} // namespace missiontest
