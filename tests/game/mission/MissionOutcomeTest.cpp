// How a mission ends: the outcome check's four ways, the unlock, the out-of-range
// countdown, the revive at a checkpoint and the health pick-up, on the fixture's
// gameplay scene with a test level script.
#include "MissionOutcomeSupport.h"
#include "MissionTestSupport.h"
#include "game/mission/GameManager.h"
#include "game/mission/ItemPick_Custom.h"
#include "game/services/AllAdsSettings.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/ui/Text.h"
#include "platform/kit/HealthController.h"
#include "platform/kit/Inventory.h"
#include "platform/kit/ShooterInput.h"
#include "platform/physics/Rigidbody.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace missiontest {
namespace {

using game::GameManager;

std::vector<std::string> OutcomeEvents(const std::string& outcome) {
  return {outcome + "level_2", outcome + "playername_Male1", outcome + "weapon1_AK47", outcome + "weapon2_COLT"};
}

class MissionOutcome : public MissionFixture {
protected:
  // Base 2 after its start-up cover, with its guns chosen and base 2 the highest
  // unlocked so far.
  void Play(int base = 2) {
    prefs->SetString("GunSelected_1", "AK47");
    prefs->SetString("GunSelected_2", "COLT");
    prefs->SetInt("CurrentBaseLock", 2);
    prefs->SetInt("CheckPoint", 1);
    StartMission(base);
    Seconds(1.5);
    ASSERT_TRUE(Manager().playerInventory) << "the mission has found the soldier's inventory";
  }
  TestLevelScript& Script() { return *Manager().level->GetComponent<TestLevelScript>(); }
  engine::GameObject& Panel(int n) { return *Manager().gamePanels.at(static_cast<std::size_t>(n)); }
  engine::GameObject& Soldier() { return *Manager().character; }
  const std::vector<std::string>& Events() { return game::AllAdsSettings::Instance.Require().LoggedEvents(); }
  // Frames until `done` holds, for `seconds` of frames at the most.
  bool Until(const std::function<bool()>& done, double seconds) { return test.StepUntil(done, seconds); }
};

// The four ways the outcome check ends, each with its panel, time scale, unlock and
// events.
struct OutcomeCase {
  const char* name;
  // Objective: the level script's LevelCompleted. Otherwise the outcome check is
  // started as the bomb plant starts it, and then the player is safe, or the bomb goes
  // off, or both in the same frame.
  bool objective;
  bool safe;
  bool blast;
  int panel;
  bool slowMotion; // the time scale went to 0.25 on the way
  double finalScale;
  int baseLock;
  const char* outcome;
  bool blastEffect;
};

class OutcomeTable : public MissionOutcome, public ::testing::WithParamInterface<OutcomeCase> {};

TEST_P(OutcomeTable, EndsInItsPanelWithItsTimeScaleUnlockAndEvents) {
  const OutcomeCase& c = GetParam();
  Play();
  GameManager& mission = Manager();
  if (c.objective) {
    mission.LevelCompleted();
  } else {
    mission.StartRoutine(mission.GameCompleteCheck());
    Frames(5);
    ASSERT_FALSE(Panel(1).ActiveSelf() || Panel(2).ActiveSelf()) << "nothing is decided before S or B";
    Script().kiaPlayerSafeH = c.safe;
    mission.bombPhatnyKoHTyar = c.blast;
  }
  bool slowed = false;
  const bool ended = Until(
      [&] {
        slowed = slowed || engine::Time::Scale() == 0.25;
        return Panel(c.panel).ActiveSelf() && Events().size() == 4;
      },
      10.0);
  ASSERT_TRUE(ended) << "panel " << c.panel << " and four events";
  Frames(30);

  EXPECT_FALSE(Panel(c.panel == 1 ? 2 : 1).ActiveSelf());
  EXPECT_FALSE(Panel(0).ActiveSelf()) << "the play controls are gone";
  EXPECT_EQ(slowed, c.slowMotion);
  EXPECT_EQ(engine::Time::Scale(), c.finalScale);
  EXPECT_EQ(prefs->GetInt("CurrentBaseLock"), c.baseLock);
  EXPECT_EQ(Events(), OutcomeEvents(c.outcome));
  EXPECT_EQ(engine::FindByExactName("Blast") != nullptr, c.blastEffect);
  const bool won = std::string(c.outcome) == "win";
  EXPECT_EQ(static_cast<bool>(GameManager::isWin), won);
  EXPECT_EQ(prefs->GetInt("CheckPoint"), won ? 0 : 1) << "only a win forgets the checkpoint";
  // A win switches the world off under its panel; the loss without a death scene does not.
  EXPECT_EQ(mission.level->ActiveSelf(), !won);
  EXPECT_EQ(mission.environment->ActiveSelf(), !won);
  const std::vector<std::string> ads = game::AllAdsSettings::Instance.Require().AdRequests();
  EXPECT_EQ(ads, std::vector<std::string>{won ? "ShowInterstitialThanSecondaryAd" : "ShowSecondaryThanInterstitialAd"});
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, OutcomeTable,
    ::testing::Values(OutcomeCase{"ObjectiveMet", true, false, false, 2, true, 0.0, 3, "win", false},
                      OutcomeCase{"SafeBeforeTheBlast", false, true, false, 2, true, 0.0, 3, "win", false},
                      // At base 2 the blast ending keeps the time scale until it stops it.
                      OutcomeCase{"BlastAfterSafety", false, true, true, 2, false, 0.0, 3, "win", true},
                      OutcomeCase{"BlastWhileUnsafe", false, false, true, 1, false, 1.0, 2, "lose", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MissionOutcome, AWinShowsTheMissionCompletePanelWithOnlyTheBasesObjectives) {
  Play();
  Manager().LevelCompleted();
  ASSERT_TRUE(Until([&] { return static_cast<bool>(GameManager::isWin); }, 5.0));
  EXPECT_TRUE(Panel(2).ActiveSelf());
  EXPECT_FALSE(Panel(5).ActiveSelf()) << "the transition panel gives way to it";
  EXPECT_TRUE(Object("/Canvas/CompletePanel/Task1").ActiveSelf());
  EXPECT_FALSE(Object("/Canvas/CompletePanel/Task2").ActiveSelf()) << "bases 1 to 5 have no second objective";
  EXPECT_FALSE(Object("/Canvas/CompletePanel/Task3").ActiveSelf());
  EXPECT_TRUE(Object("/FireSmoke").ActiveSelf());
  EXPECT_FALSE(Manager().gameplayMusic->IsPlaying());
}

TEST_F(MissionOutcome, TheObjectiveLinesEachBaseShows) {
  Play();
  struct Case {
    int base;
    bool second, third;
  };
  for (const Case& c : {Case{1, false, false}, Case{5, false, false}, Case{6, true, false}, Case{8, true, false},
                        Case{9, true, true}}) {
    Object("/Canvas/CompletePanel/Task2").SetActive(true);
    Object("/Canvas/CompletePanel/Task3").SetActive(true);
    prefs->SetInt("CurrentBase", c.base);
    Manager().LevelWiseMissionCheck();
    EXPECT_EQ(Object("/Canvas/CompletePanel/Task2").ActiveSelf(), c.second) << "base " << c.base;
    EXPECT_EQ(Object("/Canvas/CompletePanel/Task3").ActiveSelf(), c.third) << "base " << c.base;
  }
}

// Winning unlocks the next base only from the highest base unlocked so far.
TEST_F(MissionOutcome, OnlyAWinAtTheHighestUnlockedBaseUnlocksTheNext) {
  Play();
  struct Case {
    int stored, expected;
  };
  for (const Case& c : {Case{2, 3}, Case{1, 2}, Case{5, 5}, Case{3, 3}}) {
    prefs->SetInt("CurrentBaseLock", c.stored);
    prefs->SetInt("CheckPoint", 1);
    Manager().NextMissionUnlock();
    EXPECT_EQ(prefs->GetInt("CurrentBaseLock"), c.expected) << "stored " << c.stored;
    EXPECT_EQ(prefs->GetInt("CheckPoint"), 0);
  }
}

TEST_F(MissionOutcome, TheCountdownReadsTenToOneAndFailsInTheFrameItReachesZero) {
  Play();
  engine::GameObject& label = Object("/OutcomeHud/CountDown");
  Manager().CheckIfPlayerIsOutRange();
  EXPECT_TRUE(label.ActiveSelf());
  std::vector<std::string> shown{label.GetComponent<engine::Text>()->text};
  const double start = engine::Time::GameTime();
  for (int frame = test.FramesIn(12.0); frame > 0 && !Panel(1).ActiveSelf(); --frame) {
    Frames(1);
    const std::string& now = label.GetComponent<engine::Text>()->text;
    if (label.ActiveSelf() && now != shown.back()) {
      shown.push_back(now);
    }
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"10", "9", "8", "7", "6", "5", "4", "3", "2", "1"}));
  ASSERT_TRUE(Panel(1).ActiveSelf());
  EXPECT_NEAR(engine::Time::GameTime() - start, 10.0, 1.5 / 60.0) << "ten seconds after the start";
  EXPECT_FALSE(label.ActiveSelf()) << "the label goes in the frame of the loss";
  EXPECT_EQ(label.GetComponent<engine::Text>()->text, "0");
  EXPECT_EQ(Events(), OutcomeEvents("lose"));
  EXPECT_TRUE(Manager().level->ActiveSelf()) << "no death scene: the level stays";
  EXPECT_EQ(engine::Time::Scale(), 1.0);
}

TEST_F(MissionOutcome, ComingBackInRangeStopsTheCountdown) {
  Play();
  Manager().CheckIfPlayerIsOutRange();
  Seconds(9.5);
  Manager().CheckIfPlayerIsInRange();
  EXPECT_FALSE(Object("/OutcomeHud/CountDown").ActiveSelf());
  Seconds(3.0);
  EXPECT_FALSE(Panel(1).ActiveSelf());
  EXPECT_TRUE(Events().empty());
}

// Leaving the area twice before coming back (two boundaries, or one crossed twice)
// must not leave a countdown behind that fails a player standing in the area.
TEST_F(MissionOutcome, ASecondExitReplacesTheCountdownSoComingBackStopsIt) {
  Play();
  Manager().CheckIfPlayerIsOutRange();
  Seconds(3.0);
  Manager().CheckIfPlayerIsOutRange();
  EXPECT_EQ(Object("/OutcomeHud/CountDown").GetComponent<engine::Text>()->text, "10");
  Seconds(2.0);
  Manager().CheckIfPlayerIsInRange();
  Seconds(12.0);
  EXPECT_FALSE(Panel(1).ActiveSelf());
  EXPECT_TRUE(Events().empty());
}

// Once the mission is won or lost, the area no longer counts: a countdown running at the
// end stops, and leaving the area afterwards (a dead soldier's level is switched off,
// which reports him leaving) starts none, so the end is staged and logged once.
struct EndingCase {
  const char* name;
  int panel;
  const char* outcome;
};

class EndingTable : public MissionOutcome, public ::testing::WithParamInterface<EndingCase> {};

TEST_P(EndingTable, LeavingTheAreaAfterTheEndFailsNothing) {
  const EndingCase& c = GetParam();
  Play();
  GameManager& mission = Manager();
  engine::GameObject& label = Object("/OutcomeHud/CountDown");
  mission.CheckIfPlayerIsOutRange();
  Seconds(2.0);
  const std::string ending = c.name;
  if (ending == "Death") {
    Soldier().GetComponent<kit::HealthController>()->TakeDamage(kit::Damage{.amount = 500.0f});
    mission.FailHogyaHMission();
  } else if (ending == "ObjectiveMet") {
    mission.LevelCompleted();
  } else {
    mission.StartRoutine(mission.GameCompleteCheck());
    mission.bombPhatnyKoHTyar = true;
  }
  ASSERT_TRUE(Until([&] { return Panel(c.panel).ActiveSelf() && Events().size() == 4; }, 15.0));
  EXPECT_FALSE(label.ActiveSelf()) << "the countdown stopped with the end";
  mission.CheckIfPlayerIsOutRange();
  EXPECT_FALSE(label.ActiveSelf()) << "no countdown after the end";
  Frames(test.FramesIn(12.0));
  EXPECT_EQ(Events(), OutcomeEvents(c.outcome)) << "the end is logged once";
  EXPECT_EQ(game::AllAdsSettings::Instance.Require().AdRequests().size(), 1u) << "one ad for one end";
  EXPECT_FALSE(Panel(c.panel == 1 ? 2 : 1).ActiveSelf());
}

INSTANTIATE_TEST_SUITE_P(Endings, EndingTable,
                         ::testing::Values(EndingCase{"Death", 1, "lose"}, EndingCase{"ObjectiveMet", 2, "win"},
                                           EndingCase{"BlastWhileUnsafe", 1, "lose"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MissionOutcome, TheReviveIsOfferedOnlyAfterACheckpoint) {
  Play();
  engine::GameObject& offer = Object("/Canvas/Reward");
  Manager().HealthCheckUp();
  EXPECT_FALSE(offer.ActiveSelf()) << "no checkpoint, no revive";
  Manager().SaveCheckPoint();
  Manager().HealthCheckUp();
  EXPECT_TRUE(offer.ActiveSelf());
}

TEST_F(MissionOutcome, ARewardOtherThanRespawnGrantsNothing) {
  Play();
  Soldier().transform.SetPosition(glm::vec3(7, 0, 7));
  Manager().SaveCheckPoint();
  Soldier().transform.SetPosition(glm::vec3(-20, 0, 3));
  Manager().WatchVideo("DoubleCoins");
  EXPECT_EQ(prefs->GetString("Reward"), "DoubleCoins");
  EXPECT_EQ(game::AllAdsSettings::Instance.Require().AdRequests(),
            std::vector<std::string>{"ShowSecondaryThanPrimaryRewardedVideo"});
  Seconds(5.0);
  EXPECT_FALSE(Panel(4).ActiveSelf());
  EXPECT_EQ(Soldier().transform.Position(), glm::vec3(-20, 0, 3));
}

// The revive after a death gives back a mission that can be played and won: the world,
// the soldier and the level are on again, the soldier stands at the checkpoint with
// health 100 (its maximum is 150), the controls show and the input is free.
TEST_F(MissionOutcome, ARevivedMissionCanBePlayedAndWon) {
  Play();
  GameManager& mission = Manager();
  engine::GameObject& soldier = Soldier();
  soldier.GetComponent<kit::ShooterInput>()->SetLockInput(false);
  soldier.transform.SetPosition(glm::vec3(12, 0, -4));
  mission.SaveCheckPoint();
  soldier.transform.SetPosition(glm::vec3(30, 0, 30));

  soldier.GetComponent<kit::HealthController>()->TakeDamage(kit::Damage{.amount = 500.0f});
  mission.FailHogyaHMission();
  ASSERT_TRUE(Until([&] { return Panel(1).ActiveSelf(); }, 15.0)) << "the death sequence ends in the fail panel";
  EXPECT_FALSE(mission.level->ActiveSelf());
  EXPECT_FALSE(soldier.ActiveSelf());
  EXPECT_EQ(Events(), OutcomeEvents("lose"));

  mission.HealthCheckUp();
  ASSERT_TRUE(Object("/Canvas/Reward").ActiveSelf());
  mission.WatchVideo("Respawn");
  // The network reports the video watched to its end, on its own thread; the reward is
  // granted on the main thread at the next frame.
  game::AllAdsSettings& ads = game::AllAdsSettings::Instance.Require();
  std::thread([&ads] { ads.HandleRewardEarned("Reward"); }).join();
  EXPECT_FALSE(Panel(4).ActiveSelf()) << "nothing before the next frame";
  Frames(1);
  EXPECT_TRUE(Panel(4).ActiveSelf()) << "behind the loading panel";
  EXPECT_FALSE(Panel(1).ActiveSelf());
  Seconds(4.2);

  EXPECT_EQ(soldier.transform.Position(), glm::vec3(12, 0, -4));
  EXPECT_EQ(soldier.GetComponent<kit::HealthController>()->CurrentHealth(), 100.0f);
  EXPECT_FALSE(soldier.GetComponent<kit::HealthController>()->IsDead());
  EXPECT_TRUE(Object("/Canvas/Tactile-Panel").ActiveSelf());
  EXPECT_TRUE(Panel(0).ActiveSelf()) << "the play controls are back";
  EXPECT_FALSE(Panel(4).ActiveSelf());
  EXPECT_TRUE(soldier.ActiveInHierarchy());
  EXPECT_TRUE(mission.environment->ActiveSelf());
  EXPECT_TRUE(mission.level->ActiveSelf());
  EXPECT_TRUE(mission.Environment_objects->ActiveSelf());
  EXPECT_TRUE(mission.playerInventory->Owner().ActiveSelf());
  EXPECT_TRUE(mission.gameplayMusic->IsPlaying());
  EXPECT_EQ(engine::Time::Scale(), 1.0);
  Seconds(0.5);
  EXPECT_FALSE(soldier.GetComponent<kit::ShooterInput>()->IsInputLocked());
  EXPECT_FALSE(soldier.GetComponent<physics::Rigidbody>()->isKinematic);
  mission.CheckIfPlayerIsOutRange();
  EXPECT_TRUE(Object("/OutcomeHud/CountDown").ActiveSelf()) << "the revived mission's area counts again";
  mission.CheckIfPlayerIsInRange();

  mission.LevelCompleted();
  ASSERT_TRUE(Until([&] { return Panel(2).ActiveSelf() && Events().size() == 8; }, 5.0));
  EXPECT_TRUE(GameManager::isWin);
  EXPECT_EQ(prefs->GetInt("CurrentBaseLock"), 3);
}

TEST_F(MissionOutcome, AHealthPickUpRestoresTheMaximumAndEveryPickUpGoes) {
  Play();
  kit::HealthController& health = *Soldier().GetComponent<kit::HealthController>();
  struct Case {
    game::ItemType type;
    float expected;
  };
  for (const Case& c : {Case{game::ItemType::Health, 150.0f}, Case{game::ItemType::Staimna, 20.0f},
                        Case{game::ItemType::Energy, 20.0f}}) {
    health.ChangeHealth(20.0f);
    engine::GameObject& pickUp = engine::CreateObject("PickUp");
    pickUp.AddComponent<game::ItemPick_Custom>().itemType = c.type;
    const engine::Ref<engine::GameObject> ref(&pickUp);
    pickUp.GetComponent<game::ItemPick_Custom>()->PickItem();
    EXPECT_EQ(health.CurrentHealth(), c.expected) << static_cast<int>(c.type);
    EXPECT_FALSE(ref) << "the pick-up goes at once";
  }
}

} // namespace
} // namespace missiontest
