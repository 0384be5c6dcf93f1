#include "MissionTestSupport.h"

#include "platform/engine/World.h"

namespace missiontest {
namespace {

// Base 1: three enemies, the third one switched off.
class KillCount : public MissionFixture {
protected:
  void SetUp() override {
    prefs->SetInt("Kills", 7);
    StartMission(1);
  }
  void Kill(const std::string& enemy) { engine::Destroy(&Object("/Level1/Enemies/" + enemy)); }
};

TEST_F(KillCount, CountsTheLevelsEnemiesThatAreGoneEveryFiveSeconds) {
  EXPECT_EQ(prefs->GetInt("Kills"), 0);
  Seconds(1.1);
  EXPECT_EQ(Manager().allEnemies.size(), 3u) << "switched-off enemies count too";
  Kill("Enemy1");
  Kill("Enemy3");
  Seconds(4);
  EXPECT_EQ(prefs->GetInt("Kills"), 0) << "not before the next count";
  Seconds(1.1);
  EXPECT_EQ(prefs->GetInt("Kills"), 2);
}

// A scene change takes every enemy down with the mission; only those gone before it
// are kills.
TEST_F(KillCount, LeavingSavesTheKillsMadeBeforeTheSceneEnds) {
  Seconds(1.1);
  Kill("Enemy2");
  Frames(1);
  Manager().Home();
  Frames(5);
  ASSERT_EQ(ActiveScene(), kMenuScene);
  EXPECT_EQ(prefs->GetInt("Kills"), 1);
}

// Once every enemy is gone the counter stops without writing; the end of the mission
// writes the full count.
TEST_F(KillCount, TheFullCountIsWrittenWhenTheMissionEnds) {
  Seconds(1.1);
  Kill("Enemy1");
  Kill("Enemy2");
  Kill("Enemy3");
  Seconds(6);
  EXPECT_EQ(prefs->GetInt("Kills"), 0);
  Manager().LoadScene(1);
  Frames(5);
  ASSERT_EQ(ActiveScene(), kResultsScene);
  EXPECT_EQ(prefs->GetInt("Kills"), 3);
}

TEST_F(KillCount, SwitchingTheManagerOffSavesTheCountAtOnce) {
  Seconds(1.1);
  Kill("Enemy1");
  Kill("Enemy2");
  Object("/GameManager").SetActive(false);
  EXPECT_EQ(prefs->GetInt("Kills"), 2);
}

// Base 1 rebuilt without a single enemy.
class KillCountWithoutEnemies : public MissionFixture {
protected:
  void SetUp() override {
    content.Write("templates/level1.json", R"({ "name": "Level1",
      "children": [ { "name": "Start_Point" }, { "name": "Enemies" } ] })");
    prefs->SetInt("Kills", 7);
    StartMission(1);
  }
};

TEST_F(KillCountWithoutEnemies, SavesNoKillsAndStopsAfterItsFirstWait) {
  EXPECT_EQ(prefs->GetInt("Kills"), 0);
  Seconds(1.1);
  EXPECT_TRUE(Manager().allEnemies.empty());
  // Left running it would write 0 again.
  prefs->SetInt("Kills", 9);
  Seconds(6);
  EXPECT_EQ(prefs->GetInt("Kills"), 9);
}

} // namespace
} // namespace missiontest
