/*
 * Loads a small level with one soldier and checks the actions it runs on becoming suspicious. The
 * actions are named in the scene text, looked up when the scene loads and run once for each alert,
 * along with the onSuspicious event. The recording action writes to a list that outlives the
 * worlds, so a test that reads the list clears it first. Another action throws, to show that the
 * failure is logged with the soldier's path and stops nothing else.
 */
#include "AiTestSupport.h"

#include "platform/engine/LoadError.h"
#include "platform/engine/Log.h"
#include "platform/engine/World.h"
#include "platform/engine/audio/AudioSource.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace aitest {
namespace {

using kit::AiState;

// Every run of the test alarm: which soldier, and the audio source it handed over.
struct AlarmRun {
  // Points into the world of the test that recorded it, so it is good only until that AiWorld
  // goes.
  kit::ShooterAI* ai;
  engine::AudioSource* source;
};
std::vector<AlarmRun>& AlarmRuns() {
  static std::vector<AlarmRun> runs;
  return runs;
}

class AiTestAlarm : public kit::AiAction {
public:
  void Run(kit::ShooterAI& ai) override { AlarmRuns().push_back({&ai, ai.AlertSource()}); }
};
REGISTER_AI_ACTION(AiTestAlarm);

class AiTestBrokenAlarm : public kit::AiAction {
public:
  void Run(kit::ShooterAI&) override { throw std::out_of_range("no alert clip at index 3"); }
};
REGISTER_AI_ACTION(AiTestBrokenAlarm);

// A level in scene data: ground under a surface, the player, one soldier whose alarm
// runs the actions `actions` and calls the counter.
std::string Level(const std::string& actions) {
  // The actions are pasted in as JSON text, so the caller passes the whole array with its
  // brackets. The player stands 8 m away, inside both the 10 m detection and the 9 m shooting
  // distance, so the soldier can be alerted and fire from where it stands. At 1 damage a shot,
  // 100000 health outlasts these short runs.
  return R"({ "objects": [
  { "name": "Level", "components": [ { "type": "NavMeshSurface" } ],
    "children": [ { "name": "Floor", "transform": { "position": [0, -0.5, 0] },
                    "components": [ { "type": "BoxCollider", "size": [80, 1, 80] } ] } ] },
  { "name": "Player", "tag": "Player", "transform": { "position": [0, 0, 8] },
    "components": [ { "type": "CapsuleCollider", "center": [0, 0.9, 0], "radius": 0.35, "height": 1.8 },
                    { "type": "HealthController", "maxHealth": 100000, "currentHealth": 100000 } ] },
  { "name": "Counter", "components": [ { "type": "AiTestCallCounter" } ] },
  { "name": "Soldier", "tag": "Enemy",
    "components": [
      { "type": "CapsuleCollider", "center": [0, 0.9, 0], "radius": 0.35, "height": 1.8 },
      { "type": "NavMeshAgent", "radius": 0.4, "stoppingDistance": 0.5 },
      { "type": "HealthController" },
      { "type": "ShooterAI", "maxDistanceToDetect": 10, "shootingDistance": 9, "suspiciousTime": 0.2,
        "timeToLostTargetWithoutSight": 1, "lostTargetWait": 0.5,
        "suspiciousActions": )" +
         actions + R"(,
        "onSuspicious": [ { "target": "/Counter", "call": "Hit" } ] },
      { "type": "AudioSource", "spatialBlend": 1 } ],
    "children": [ { "name": "Gun", "transform": { "position": [0.25, 1.4, 0.3] },
                    "components": [ { "type": "ShooterWeapon", "infiniteAmmo": true, "minDamage": 1, "maxDamage": 1 } ] } ] }
] })";
}

TEST(AiAlarm, TheSuspiciousActionsRunOnceForEachAlert) {
  AlarmRuns().clear();
  AiWorld world;
  world.LoadScene(Level(R"([ "AiTestAlarm" ])"));
  auto* ai = engine::FindObjectOfType<kit::ShooterAI>();
  auto* counter = engine::FindObjectOfType<AiTestCallCounter>();
  engine::GameObject* player = engine::FindByExactName("Player");
  ASSERT_NE(ai, nullptr);
  ASSERT_EQ(ai->suspiciousActions.size(), 1u);
  EXPECT_EQ(ai->suspiciousActions[0]->Name(), "AiTestAlarm");

  world.Seconds(3.0);
  EXPECT_EQ(ai->State(), AiState::Shoot);
  ASSERT_EQ(AlarmRuns().size(), 1u) << "one alert, however long the player stays in sight";
  EXPECT_EQ(AlarmRuns()[0].ai, ai);
  EXPECT_EQ(AlarmRuns()[0].source, ai->Owner().GetComponent<engine::AudioSource>())
      << "the action gets the audio source on the soldier's object";
  EXPECT_EQ(counter->hits, 1);

  // At 40 m the player is far outside the detection distance. Losing it takes 1 s without sight
  // and 0.5 s of waiting, well within the 5 s allowed.
  player->transform.SetPosition({0.0f, 0.0f, 40.0f});
  ASSERT_TRUE(world.StepUntil([&] { return ai->State() == AiState::Idle; }, 5.0));
  EXPECT_EQ(AlarmRuns().size(), 1u);
  // About 6.7 m from where the soldier started, so within detection again. The return to Idle in
  // between is what makes this a second alert.
  player->transform.SetPosition({3.0f, 0.0f, 6.0f});
  world.Seconds(1.0);
  EXPECT_NE(ai->State(), AiState::Idle);
  EXPECT_EQ(AlarmRuns().size(), 2u) << "a fresh alert once it has lost the player";
  EXPECT_EQ(counter->hits, 2);
}

TEST(AiAlarm, AFailingActionIsLoggedAndTheOthersStillRun) {
  AlarmRuns().clear();
  AiWorld world;
  // The failing action comes first, so a run recorded by the second one shows that the exception
  // did not cut the list short. The counter shows the same for the event.
  world.LoadScene(Level(R"([ "AiTestBrokenAlarm", "AiTestAlarm" ])"));
  engine::LogCapture log;
  world.Seconds(1.0);
  EXPECT_EQ(AlarmRuns().size(), 1u);
  EXPECT_TRUE(log.Contains("no alert clip at index 3")) << log.Joined();
  EXPECT_TRUE(log.Contains("/Soldier")) << log.Joined();
  EXPECT_EQ(engine::FindObjectOfType<AiTestCallCounter>()->hits, 1);
}

TEST(AiAlarm, AnActionNobodyRegisteredIsRefusedWhenTheSceneLoads) {
  AiWorld world;
  try {
    // The unknown name is second in the list and indexes count from 0, hence the [1] expected in
    // the message.
    world.LoadScene(Level(R"([ "AiTestAlarm", "NoSuchAlarm" ])"));
    FAIL() << "the scene loaded";
  } catch (const engine::LoadError& e) {
    const std::string message = e.what();
    EXPECT_NE(message.find("NoSuchAlarm"), std::string::npos) << message;
    EXPECT_NE(message.find("/Soldier"), std::string::npos) << message;
    EXPECT_NE(message.find("suspiciousActions[1]"), std::string::npos) << message;
  }
}

} // namespace
} // namespace aitest
