/*
 * Plays whole missions in a scene built from text and checks what the player would notice:
 * objectives, spoken lines, cut-scenes, stage messages in the log and the end of the mission. A
 * test first adjusts its base with SetBase, if the defaults don't suit it, then loads it with
 * StartMission and moves time on with Run and RunUntil. Events are caused from outside by killing
 * soldiers or by placing the player near a trigger. Time limits are in game seconds and mostly
 * leave slack, but pairs such as 4.9 and 5.1 seconds bracket an exact moment. Parameterised suites
 * cover rules that differ by base, single tests the special cases.
 */
#include "LevelsTestSupport.h"

#include "game/enemies/PlayerObjectCountCheck.h"
#include "game/levels/CheckPlayerIsNearBase.h"
#include "game/levels/CheckPlayerIsNearBoss.h"
#include "platform/engine/Require.h"
#include "platform/engine/Time.h"
#include "platform/fx/MapMarker.h"
#include "platform/kit/ShooterInput.h"
#include "platform/nav/NavMeshAgent.h"

#include <algorithm>
#include <gmock/gmock.h>
#include <string>
#include <vector>

namespace levelstest {
namespace {

using ::testing::ElementsAreArray;

// Both positions repeat those of BaseTrigger and BossTrigger in the level template, so they have
// to change together.
constexpr glm::vec3 kBaseTrigger{100, 0, 0};
constexpr glm::vec3 kBossTrigger{-100, 0, 0};

// The lines of `said` from `from` on, `count` of them.
std::vector<std::string> Slice(const std::vector<std::string>& said, std::size_t from, std::size_t count) {
  // A list that is too short comes back whole, so a failed comparison prints everything that was
  // said. From 6 with a count of 9, for example, needs at least 15 lines.
  if (said.size() < from + count) {
    return said;
  }
  return {said.begin() + static_cast<std::ptrdiff_t>(from), said.begin() + static_cast<std::ptrdiff_t>(from + count)};
}

// Whether the log holds lines with these texts, in this order.
bool LoggedInOrder(const engine::LogCapture& log, const std::vector<std::string>& texts) {
  // Each text is looked for from just after the previous match, so other lines may stand in
  // between but a line out of order isn't found.
  auto at = log.Lines().begin();
  for (const std::string& text : texts) {
    at = std::find_if(at, log.Lines().end(), [&](const std::string& l) { return l.find(text) != l.npos; });
    if (at == log.Lines().end()) {
      return false;
    }
    // Stepping past the match keeps one log line from answering for two texts in a row.
    ++at;
  }
  return true;
}

// Where each base's mission goes once its enemies are cleared.
struct StageCase {
  const char* name;
  int base;
  // When set, the test ends at the completed mission and never looks at revealsAtOnce or
  // opensBombSite.
  bool completesWhenCleared;
  bool revealsAtOnce;      // else only when the player reaches the boss trigger
  bool opensBombSite;      // else the target's kill wins
  bool bossWatchFromStart; // the level's data starts the boss watch
};

// LevelsFixture is already a test class, so the parameter comes in through WithParamInterface;
// TestWithParam would bring in a second test base.
class LevelStages : public LevelsFixture, public ::testing::WithParamInterface<StageCase> {};

TEST_P(LevelStages, GoThroughTheBasesStagesInOrder) {
  const StageCase& c = GetParam();
  // The template has to be written before StartMission loads the scene that uses it.
  SetBase(c.base, BaseSetup{.bossWatchFromStart = c.bossWatchFromStart});
  StartMission(c.base);
  Run(4.0);
  ASSERT_TRUE(ObjectiveShown(1)) << "the intro ends with objective one";
  EXPECT_FALSE(Manager().checkPoint);

  KillEnemies();
  // KillEnemies has already run one second of its own, so the base gets about nine seconds from
  // the kills to the tick.
  ASSERT_TRUE(RunUntil([&] { return ObjectiveTicked(1); }, 8.0)) << log.Joined();
  EXPECT_TRUE(Manager().checkPoint) << "the base cleared saves a checkpoint";

  if (c.completesWhenCleared) {
    EXPECT_TRUE(RunUntil([&] { return Completed(); }, 1.0));
    // Time runs on after the win so that a second objective or a target turning up late would
    // still be caught.
    Run(2.0);
    EXPECT_FALSE(ObjectiveShown(2));
    EXPECT_FALSE(Level("Major").ActiveSelf());
    EXPECT_FALSE(log.Contains("special bnda appears1"));
    EXPECT_TRUE(LoggedInOrder(log, {"level stage: intro", "level stage: clearing", "level stage: base cleared",
                                    "level stage: mission completed"}))
        << log.Joined();
    return;
  }

  EXPECT_TRUE(ObjectiveShown(2));
  EXPECT_EQ(ObjectiveText(2), "KILL THE MAJOR");
  if (c.revealsAtOnce) {
    // The soldier hasn't been moved up to here, so a target that shows within 0.2 seconds can't
    // depend on the boss trigger.
    EXPECT_TRUE(RunUntil([&] { return Level("Major").ActiveSelf(); }, 0.2)) << "wherever the player stands";
  } else {
    Run(3.0);
    EXPECT_FALSE(Level("Major").ActiveSelf()) << "the target waits for the player";
    EXPECT_TRUE(Level("Marker").ActiveSelf());
    // One unit inside the radius is near enough; BaseTrigger and the boss watch test below cover
    // the edge itself.
    MoveSoldierTo(kBossTrigger + glm::vec3(kBossRadius - 1.0f, 0, 0));
    EXPECT_TRUE(RunUntil([&] { return Level("Major").ActiveSelf(); }, 0.5));
  }
  EXPECT_TRUE(Level("Guards").ActiveSelf());
  EXPECT_TRUE(Manager().isCutScene);
  EXPECT_TRUE(RunUntil([&] { return !Manager().isCutScene; }, 8.0));
  // Both searches start at the top of the log, which makes the two positions comparable. No frame
  // may run before the comparison, as a new log line could invalidate the iterators.
  const auto appears1 = std::find_if(log.Lines().begin(), log.Lines().end(),
                                     [](const std::string& l) { return l.find("special bnda appears1") != l.npos; });
  const auto appears2 = std::find_if(log.Lines().begin(), log.Lines().end(),
                                     [](const std::string& l) { return l.find("special bnda appears2") != l.npos; });
  EXPECT_LT(appears1, appears2) << log.Joined();

  Kill("Major");
  // Waiting for either ending lets the checks below tell which of the two came, instead of timing
  // out on the wrong one.
  ASSERT_TRUE(RunUntil([&] { return Completed() || Level("BombSite").ActiveSelf(); }, 12.0)) << log.Joined();
  if (c.opensBombSite) {
    EXPECT_FALSE(Completed());
    EXPECT_TRUE(Level("BombSite").GetComponent<fx::MapMarker>()->IsEnabled());
    EXPECT_TRUE(ObjectiveTicked(2));
    EXPECT_TRUE(ObjectiveShown(3));
  } else {
    EXPECT_FALSE(Level("BombSite").ActiveSelf());
    EXPECT_FALSE(ObjectiveShown(3));
  }
  // The last text depends on the case: base 9 has to end at the bomb site, base 6 at the completed
  // mission.
  EXPECT_TRUE(LoggedInOrder(log, {"level stage: intro", "level stage: clearing", "level stage: base cleared",
                                  "level stage: special target", "level stage: target killed",
                                  c.opensBombSite ? "level stage: bomb site" : "level stage: mission completed"}))
      << log.Joined();
}

// Bases 2 and 4 win by clearing, 6 and 7 show the target at once and win by its kill, and 9 and 10
// hold the target back for the player and then open the bomb site.
INSTANTIATE_TEST_SUITE_P(Levels, LevelStages,
                         ::testing::Values(StageCase{"Base2", 2, true, false, false, false},
                                           StageCase{"Base4", 4, true, false, false, false},
                                           StageCase{"Base6", 6, false, true, false, false},
                                           StageCase{"Base7", 7, false, true, false, false},
                                           StageCase{"Base9", 9, false, false, true, true},
                                           StageCase{"Base10", 10, false, false, true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

using LevelScripts = LevelsFixture;

TEST_F(LevelScripts, TheEighthBaseChainsThreeTargetsEachWithItsOwnTextAndLines) {
  StartMission(8);
  Run(4.0);
  KillEnemies();
  ASSERT_TRUE(RunUntil([&] { return Level("Major").ActiveSelf(); }, 10.0)) << log.Joined();
  EXPECT_EQ(ObjectiveText(2), "KILL THE MAJOR");
  EXPECT_TRUE(Level("Guards").ActiveSelf());

  // Each pair holds the target that appears after a kill and the text objective two then shows.
  // Killing Major brings Major1, killing Major1 brings Major2, and the kill of Major2 after the
  // loop completes the mission.
  const std::vector<std::pair<std::string, std::string>> next = {{"Major1", "SECOND TARGET"},
                                                                 {"Major2", "THIRD TARGET"}};
  std::string current = "Major";
  for (const auto& [target, text] : next) {
    // Each kill waits until the cut-scene that introduced the target is over.
    ASSERT_TRUE(RunUntil([&] { return !Manager().isCutScene; }, 8.0));
    Kill(current);
    ASSERT_TRUE(RunUntil([&] { return Level(target).ActiveSelf(); }, 12.0)) << target << "\n" << log.Joined();
    EXPECT_EQ(ObjectiveText(2), text);
    EXPECT_TRUE(ObjectiveShown(2));
    EXPECT_FALSE(Completed());
    current = target;
  }
  ASSERT_TRUE(RunUntil([&] { return !Manager().isCutScene; }, 8.0));
  Kill(current);
  ASSERT_TRUE(RunUntil([&] { return Completed(); }, 12.0)) << log.Joined();
  EXPECT_FALSE(ObjectiveTicked(2));
  EXPECT_FALSE(Level("BombSite").ActiveSelf());
  EXPECT_FALSE(log.Contains("special bnda appears"));

  // Intro (3), base cleared (3), then the three kill dialogues.
  const std::vector<std::string> kills = {"sk5/sk-clip5", "op5/op-clip6", "sk4/sk-clip4", //
                                          "sk5/sk-clip5", "op6/op-clip7", "sk4/sk-clip4", //
                                          "sk5/sk-clip5", "op4/op-clip4", "sk6/sk-clip6"};
  // Entries join the subtitle and the clip name, so a voice with the wrong subtitle fails too. The
  // two numbers needn't agree: op5 belongs with op-clip6 and op6 with op-clip7.
  EXPECT_THAT(Slice(Said(), 6, kills.size()), ElementsAreArray(kills));
}

// The opening and base-cleared dialogues of a base winning by clearing.
struct DialogueCase {
  const char* name;
  int base;
  std::vector<std::string> intro;
  std::vector<std::string> cleared;
};

class LevelDialogues : public LevelsFixture, public ::testing::WithParamInterface<DialogueCase> {};

TEST_P(LevelDialogues, PlayTheirLinesInOrder) {
  const DialogueCase& c = GetParam();
  StartMission(c.base);
  Run(4.5);
  // The whole list is compared, so an extra line during the opening fails as well as a missing
  // one.
  EXPECT_THAT(Said(), ElementsAreArray(c.intro));
  EXPECT_TRUE(ObjectiveShown(1));
  KillEnemies();
  ASSERT_TRUE(RunUntil([&] { return Completed(); }, 10.0)) << log.Joined();
  // The second dialogue starts where the opening ended: for the first base that is entries 4 to 6,
  // after four opening lines.
  EXPECT_THAT(Slice(Said(), c.intro.size(), c.cleared.size()), ElementsAreArray(c.cleared));
  EXPECT_TRUE(ObjectiveTicked(1));
  EXPECT_FALSE(ObjectiveShown(2));
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelDialogues,
                         ::testing::Values(DialogueCase{"FirstBase",
                                                        1,
                                                        {"sk0/sk-clip0", "op0/op-clip0", "op1/op-clip1",
                                                         "sk1/sk-clip1"},
                                                        {"sk3/sk-clip3", "op4/op-clip4", "sk4/sk-clip4"}},
                                           DialogueCase{"SecondBase",
                                                        2,
                                                        {"sk0/sk-clip0", "op0/op-clip0", "sk1/sk-clip1"},
                                                        {"sk3/sk-clip3", "op3/op-clip3", "sk4/sk-clip4"}}),
                         [](const auto& info) { return std::string(info.param.name); });

// A mission started from a checkpoint.
class LevelCheckpoint : public LevelsFixture, public ::testing::WithParamInterface<int> {};

TEST_P(LevelCheckpoint, SkipsTheIntroAndClearsTheBaseFiveSecondsAfterStart) {
  const int base = GetParam();
  StartMission(base, 1);
  Run(0.5);
  EXPECT_TRUE(ObjectiveShown(1));
  EXPECT_TRUE(ObjectiveTicked(1)) << "objective one shows ticked at once";
  const auto& enemies = engine::Require<game::PlayerObjectCountCheck>(*Soldier()).enemies;
  // none_of holds for an empty list, so without this check the next one would pass even if no
  // enemy had ever been listed.
  ASSERT_FALSE(enemies.empty());
  // The list keeps its entries when the soldiers go; an entry whose soldier has been removed tests
  // false.
  EXPECT_TRUE(std::none_of(enemies.begin(), enemies.end(), [](const auto& e) { return static_cast<bool>(e); }))
      << "the enemies are removed";
  EXPECT_EQ(Level("BaseTrigger").GetComponent<game::CheckPlayerIsNearBase>(), nullptr);
  // The first base's guns come from the menu then, as at every other base.
  EXPECT_TRUE(Object("/GunButtons/Pistol").ActiveSelf());
  EXPECT_TRUE(Object("/GunButtons/MainGun").ActiveSelf());

  // With the half second above this makes 4.9 seconds, just short of the mark; the next 0.2 carry
  // it to 5.1.
  Run(4.4);
  EXPECT_FALSE(Manager().checkPoint);
  Run(0.2);
  EXPECT_TRUE(Manager().checkPoint) << "the base counts as cleared 5 s after start";
  ASSERT_TRUE(RunUntil([&] { return Completed(); }, 5.0));
  // Stops the test here if too little was said, before the first entry is read.
  ASSERT_EQ(Said().size() >= 3, true);
  EXPECT_EQ(Said()[0], "sk3/sk-clip3") << "no intro plays";
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelCheckpoint, ::testing::Values(1, 2));

TEST_F(LevelScripts, TheFirstBaseWithoutACheckpointLeavesTheGunsToThePickUps) {
  StartMission(1);
  Run(0.5);
  // The checkpoint test above finds this button on at the same half second, so the difference
  // comes from the checkpoint alone.
  EXPECT_FALSE(Object("/GunButtons/Pistol").ActiveSelf());
  EXPECT_FALSE(ObjectiveTicked(1));
}

TEST_F(LevelScripts, ABaseWithoutEnemiesIsClearedOnceTheFirstFiveSecondsHavePassed) {
  SetBase(3, BaseSetup{.enemies = 0});
  StartMission(3);
  // With nobody to kill, the base still may not count as cleared at 4.9 seconds, only by 5.1.
  Run(4.9);
  EXPECT_FALSE(Manager().checkPoint);
  Run(0.2);
  EXPECT_TRUE(Manager().checkPoint);
  EXPECT_TRUE(RunUntil([&] { return Completed(); }, 4.0));
}

TEST_F(LevelScripts, AVoiceIndexBeyondItsListEndsThatRoutineAndTheMissionStaysThere) {
  // Seeker line 4 closes the base-cleared dialogue; the list stops at 3.
  SetBase(5, BaseSetup{.seekerLines = 4});
  StartMission(5);
  Run(4.0);
  EXPECT_TRUE(ObjectiveShown(1)) << "the intro needs seeker lines 0 and 1 only";
  KillEnemies();
  // Longer than the ten seconds in which other bases complete after their kills, so a missing win
  // isn't mere slowness.
  Run(12.0);
  // The checkpoint is saved before the dialogue that fails, while the tick would come after it;
  // hence one is set and the other isn't.
  EXPECT_TRUE(Manager().checkPoint);
  EXPECT_FALSE(ObjectiveTicked(1));
  EXPECT_FALSE(Completed());
  EXPECT_EQ(log.Count("routine of Other_Levels on /Level5 failed"), 1u) << log.Joined();
}

// What the base trigger does when the player comes near, by base.
struct TriggerCase {
  const char* name;
  int base;
  // Whether "PlayerReachedBase" is written. With this and cutScene both false the player's arrival
  // leaves no trace.
  bool logs;
  bool cutScene;
};

class BaseTrigger : public LevelsFixture, public ::testing::WithParamInterface<TriggerCase> {};

TEST_P(BaseTrigger, FiresOneStepInsideItsRadiusNotAtIt) {
  const TriggerCase& c = GetParam();
  StartMission(c.base);
  Run(0.5);
  // Here the distance equals the radius, so this holds only while the watch compares with "less
  // than".
  MoveSoldierTo(kBaseTrigger - glm::vec3(kBaseRadius, 0, 0));
  Run(1.0);
  EXPECT_FALSE(log.Contains("PlayerReachedBase")) << "exactly at the radius is not near";
  EXPECT_FALSE(Manager().isCutScene);

  MoveSoldierTo(kBaseTrigger - glm::vec3(kBaseRadius - 0.5f, 0, 0));
  // Returns at the first sign of either effect; for a silent base the full second passes and the
  // result is false.
  const bool fired = RunUntil([&] { return log.Contains("PlayerReachedBase") || Manager().isCutScene; }, 1.0);
  EXPECT_EQ(fired, c.logs || c.cutScene);
  // The cut-scene starts in the frame the line is written.
  EXPECT_EQ(log.Contains("PlayerReachedBase"), c.logs);
  EXPECT_EQ(Manager().isCutScene, c.cutScene);
  if (c.cutScene) {
    Run(1.0);
    EXPECT_TRUE(Object("/CutSceneCam").ActiveSelf()) << "the camera shows the base";
    EXPECT_TRUE(RunUntil([&] { return !Manager().isCutScene; }, 8.0));
    EXPECT_FALSE(Object("/CutSceneCam").ActiveSelf());
  }
  Run(1.0);
  // The soldier has stood inside the radius all this time, so a watch that went on would have
  // written a second line.
  EXPECT_EQ(log.Count("PlayerReachedBase"), c.logs ? 1u : 0u) << "the watch fires once";
}

// The cases cover all four combinations: neither effect, the line alone, both together and the
// cut-scene alone.
INSTANTIATE_TEST_SUITE_P(Levels, BaseTrigger,
                         ::testing::Values(TriggerCase{"FirstBaseIsSilent", 1, false, false},
                                           TriggerCase{"Base3Logs", 3, true, false},
                                           TriggerCase{"Base6ShowsTheBase", 6, true, true},
                                           TriggerCase{"Base8ShowsTheBase", 8, false, true},
                                           TriggerCase{"Base10Logs", 10, true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LevelScripts, ABaseOutsideTheTriggerDistancesEndsTheWatchWithoutFiring) {
  StartMission(3);
  Run(0.5);
  Manager().levelDistance.resize(2); // bases 1 and 2 only
  MoveSoldierTo(kBaseTrigger);
  Run(1.0);
  EXPECT_FALSE(log.Contains("PlayerReachedBase"));
  // The count of one shows that the routine stops at its first failure and isn't tried again every
  // frame.
  EXPECT_EQ(log.Count("routine of CheckPlayerIsNearBase on /Level3/BaseTrigger failed"), 1u) << log.Joined();
  // The distance is valid again and the soldier still stands on the trigger, so only a watch that
  // had survived could fire now.
  Manager().levelDistance.resize(kBases, kBaseRadius);
  Run(1.0);
  EXPECT_FALSE(log.Contains("PlayerReachedBase")) << "the watch has ended";
}

TEST_F(LevelScripts, TheCutSceneCameraOrbitsTheBaseTrigger) {
  StartMission(7);
  Run(0.5);
  MoveSoldierTo(kBaseTrigger);
  ASSERT_TRUE(RunUntil([&] { return Object("/CutSceneCam").ActiveSelf(); }, 2.0));
  const glm::vec3 first = Object("/CutSceneCam").transform.Position();
  // The level's CamPos1 is at (90, 10, 0), about 14.14 from the trigger. Distances are compared,
  // not positions, since the camera may already have turned a little.
  EXPECT_NEAR(glm::distance(first, kBaseTrigger), glm::distance(glm::vec3(90, 10, 0), kBaseTrigger), 0.01f);
  Run(0.5);
  const glm::vec3 later = Object("/CutSceneCam").transform.Position();
  EXPECT_GT(glm::distance(first, later), 0.1f) << "it turns";
  EXPECT_NEAR(glm::distance(later, kBaseTrigger), glm::distance(first, kBaseTrigger), 0.01f) << "about the trigger";
}

TEST_F(LevelScripts, ABaseInSightWithoutABossTriggerStillGivesTheControlsBack) {
  // This leaves out only the boss watch component; the BossTrigger object itself stays in the
  // level.
  SetBase(7, BaseSetup{.bossTrigger = false});
  StartMission(7);
  Run(0.5);
  MoveSoldierTo(kBaseTrigger);
  ASSERT_TRUE(RunUntil([&] { return Manager().isCutScene; }, 1.0));
  ASSERT_TRUE(RunUntil([&] { return !Manager().isCutScene; }, 10.0)) << log.Joined();
  Run(0.5);
  // The scene creates the soldier with its input locked, so an open lock here means that something
  // released it.
  EXPECT_FALSE(Soldier()->GetComponent<kit::ShooterInput>()->IsInputLocked());
  EXPECT_FALSE(log.Contains("failed")) << log.Joined();
}

TEST_F(LevelScripts, StartingTheBossWatchClearsTheReleaseEvenAfterTheTargetWasReleased) {
  StartMission(9);
  Run(0.5);
  // Set by hand to stand for a target already released; the watch has to take it back when it
  // starts.
  Script().isPlayerAGya = true;
  auto& boss = *Level("BossTrigger").GetComponent<game::CheckPlayerIsNearBoss>();
  boss.StartRoutine(boss.CheckIfPlayerBossKPasPhnchGyaKNae(Soldier()));
  // No frame has run since the start, so the flag must be cleared by the time StartRoutine
  // returns.
  EXPECT_FALSE(Script().isPlayerAGya);
  MoveSoldierTo(kBossTrigger + glm::vec3(0, 0, kBossRadius));
  Run(0.5);
  EXPECT_FALSE(Script().isPlayerAGya) << "exactly at the radius";
  MoveSoldierTo(kBossTrigger + glm::vec3(0, 0, kBossRadius - 0.5f));
  Run(0.1);
  EXPECT_TRUE(Script().isPlayerAGya);
}

TEST_F(LevelScripts, ABaseWhoseTargetWaitsForThePlayerNeverReleasesItWithoutTheBossWatch) {
  // Base 9 without the boss watch started by its data: the target stays behind its marker.
  StartMission(9);
  Run(4.0);
  KillEnemies();
  ASSERT_TRUE(RunUntil([&] { return Level("Marker").ActiveSelf(); }, 10.0));
  // The soldier stands right on the trigger, so distance can't be what keeps the target away.
  MoveSoldierTo(kBossTrigger);
  Run(3.0);
  EXPECT_FALSE(Level("Major").ActiveSelf());
}

} // namespace
} // namespace levelstest
