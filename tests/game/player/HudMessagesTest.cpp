/*
 * Checks the on-screen messages in two stages. The queue is first driven alone with made-up times,
 * which pins down order, durations, duplicates, the limit and the fade without a scene. Then a
 * scene with a gun, an enemy and two objectives shows that kills and objectives turn into messages
 * in the label. There the waits are a little over 0.7 s, the time a message keeps while others
 * wait, so each wait moves on by one message.
 */
#include "PlayerTestSupport.h"

#include "game/player/HitMarker.h"
#include "game/player/HudMessageQueue.h"
#include "game/player/HudMessages.h"
#include "platform/engine/ui/Text.h"
#include "platform/kit/ShooterWeapon.h"

namespace playertest {
namespace {

// Runs a queue through a timeline of pushes and checks what shows when.
struct Step {
  float at;                // seconds from the start
  const char* push;        // pushed at that moment (nullptr: none)
  const char* shows;       // the message showing just after
  std::size_t waiting = 0; // messages waiting then
};

void Timeline(const std::vector<Step>& steps, const char* name) {
  game::HudMessageQueue queue; // 1.6 s each, 0.7 s when others wait, 4 waiting at most
  float now = 0.0f;
  for (const Step& s : steps) {
    // Time moves first and the push follows, so a step sees what expired before its own message
    // arrives. Steps must be in rising order of time; equal times advance by zero.
    queue.Advance(s.at - now);
    now = s.at;
    if (s.push != nullptr) {
      queue.Push(s.push);
    }
    EXPECT_EQ(queue.Current(), s.shows) << name << " at " << s.at;
    EXPECT_EQ(queue.Waiting(), s.waiting) << name << " at " << s.at;
  }
}

TEST(HudMessageQueue, OneAtATimeInOrderQuickerWhenOthersWait) {
  Timeline({{0.0f, "RELOADING", "RELOADING"}, {1.0f, nullptr, "RELOADING"}, {1.61f, nullptr, ""}}, "alone: 1.6 s");
  // The second message starts at about 0.71 s and, with nothing behind it, keeps its full 1.6 s
  // until about 2.31 s.
  Timeline({{0.0f, "+1 KILL", "+1 KILL"},
            {0.2f, "OBJECTIVE COMPLETE", "+1 KILL", 1},
            {0.71f, nullptr, "OBJECTIVE COMPLETE"}, // gave way after 0.7 s
            {2.0f, nullptr, "OBJECTIVE COMPLETE"},
            {2.32f, nullptr, ""}},
           "a second one waits, then has its full time");
  // The repeat at 1.2 s restarts the clock, so the message ends at 2.8 s and not at 1.6 s.
  Timeline(
      {{0.0f, "+1 KILL", "+1 KILL"}, {1.2f, "+1 KILL", "+1 KILL"}, {2.7f, nullptr, "+1 KILL"}, {2.81f, nullptr, ""}},
      "the same again starts its time anew");
  Timeline({{0.0f, "A", "A"}, {0.1f, "B", "A", 1}, {0.2f, "B", "A", 1}}, "one already waiting is not queued twice");
  // B to E fill the four places. F pushes B out, so C is next and D, E and F are still waiting.
  Timeline({{0.0f, "A", "A"},
            {0.1f, "B", "A", 1},
            {0.1f, "C", "A", 2},
            {0.1f, "D", "A", 3},
            {0.1f, "E", "A", 4},
            {0.1f, "F", "A", 4}, // B, the oldest waiting, is dropped
            {0.71f, nullptr, "C", 3}},
           "at most four wait");
  Timeline({{0.0f, "", ""}}, "an empty message is none");
}

TEST(HudMessageQueue, FadesOutOverItsLastMoment) {
  game::HudMessageQueue queue;
  EXPECT_FLOAT_EQ(queue.Alpha(), 0.0f);
  queue.Push("+1 KILL");
  EXPECT_FLOAT_EQ(queue.Alpha(), 1.0f);
  // Leaves 0.15 s of the 1.6 s, half of the 0.3 s fade, so alpha is 0.5.
  queue.Advance(1.45f);
  EXPECT_NEAR(queue.Alpha(), 0.5f, 1e-4f) << "halfway through the last 0.3 s";
  // The push shortens the time of the message already showing to 0.7 s, which 1.45 s has long
  // passed. The next Advance then brings up the one waiting, with its own time starting anew.
  queue.Push("RELOADING");
  EXPECT_FLOAT_EQ(queue.Alpha(), 0.0f) << "past the 0.7 s it has while another waits";
  queue.Advance(0.01f);
  EXPECT_EQ(queue.Current(), "RELOADING");
  EXPECT_FLOAT_EQ(queue.Alpha(), 1.0f);
}

// A gun with the reticle's marks watching it, an enemy ahead, and two objectives: the
// first a counter, the second in words.
constexpr const char* kScene = R"([
  { "name": "Gun", "components": [ { "type": "ShooterWeapon", "minDamage": 50, "maxDamage": 50, "fireRate": 1000 } ] },
  { "name": "Enemy", "transform": { "position": [0, 0, 5] },
    "components": [ { "type": "HealthController", "maxHealth": 50, "currentHealth": 50 },
                    { "type": "BoxCollider", "size": [1, 1, 1] } ] },
  { "name": "Canvas", "components": [ { "type": "Canvas" } ], "children": [
    { "name": "Reticle", "components": [ { "type": "UiRect" },
        { "type": "HitMarker", "hitMark": "/Canvas/Reticle/Hit", "killMark": "/Canvas/Reticle/Kill", "weapon": "/Gun" } ],
      "children": [ { "name": "Hit" }, { "name": "Kill" } ] },
    { "name": "Task1", "active": false, "children": [
        { "name": "Tick", "children": [ { "name": "Mark", "active": false } ] },
        { "name": "Label", "components": [ { "type": "UiRect" }, { "type": "Text", "text": "0 / 12" } ] } ] },
    { "name": "Task2", "active": false, "children": [
        { "name": "Tick", "children": [ { "name": "Mark", "active": false } ] },
        { "name": "Label", "components": [ { "type": "UiRect" }, { "type": "Text", "text": "Kill the major" } ] } ] },
    { "name": "Messages", "components": [ { "type": "UiRect" }, { "type": "Text", "color": [1, 1, 0, 0.8] },
        { "type": "HudMessages", "label": "/Canvas/Messages", "hitMarker": "/Canvas/Reticle",
          "objectives": ["/Canvas/Task1", "/Canvas/Task2"] } ] } ] }
])";

class Messages : public PlayerFixture {
protected:
  void SetUp() override {
    Load(kScene);
    Frames(1);
  }
  std::string Shown() { return Get<engine::Text>("/Canvas/Messages").text; }
  // The fade is applied on top of the alpha the label has in the scene: 0.8 at full strength, 0
  // when nothing shows.
  float Alpha() { return Get<engine::Text>("/Canvas/Messages").color.a; }
};

TEST_F(Messages, TellKillsAndObjectivesAsTheyHappen) {
  EXPECT_EQ(Shown(), "") << "nothing has happened";
  // One shot does 50 damage to an enemy with 50 health, so it is a kill.
  ASSERT_TRUE(Get<kit::ShooterWeapon>("/Gun").Shoot(glm::vec3(0, 0, 1), nullptr));
  Frames(1);
  EXPECT_EQ(Shown(), "+1 KILL");
  EXPECT_FLOAT_EQ(Alpha(), 0.8f) << "the label's own alpha";

  // An objective is announced when its object becomes active. The label of the first is a count, 0
  // / 12, so only the general text is shown; the second's words are added to its message.
  Object("/Canvas/Task1").SetActive(true);
  Object("/Canvas/Task2").SetActive(true);
  Frames(1);
  Seconds(0.75);
  EXPECT_EQ(Shown(), "NEW OBJECTIVE") << "a counter says nothing yet";
  Seconds(0.75);
  EXPECT_EQ(Shown(), "NEW OBJECTIVE: Kill the major");
  // The tick's mark becoming active is what completes an objective.
  Object("/Canvas/Task1/Tick/Mark").SetActive(true);
  Frames(1);
  Seconds(0.75);
  EXPECT_EQ(Shown(), "OBJECTIVE COMPLETE");
  // Nothing is waiting any more, so the last message needs its full 1.6 s to end.
  Seconds(2.0);
  EXPECT_EQ(Shown(), "");
  EXPECT_FLOAT_EQ(Alpha(), 0.0f);
}

TEST_F(Messages, ShowIsCallableFromSceneData) {
  // Called by name with a text argument, as an event in the scene data would do it; the label is
  // read after a frame has run.
  Call("/Canvas/Messages", "HudMessages", "Show", engine::ArgValue(std::string("GUN PICKED UP")));
  Frames(1);
  EXPECT_EQ(Shown(), "GUN PICKED UP");
}

} // namespace
} // namespace playertest
