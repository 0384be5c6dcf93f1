// The bomb: the plant's timeline, the countdown and its beeps, the player reaching
// safety, the once-per-scene plant, and the planting bar.
#include "MissionOutcomeSupport.h"
#include "MissionTestSupport.h"
#include "game/mission/BombFill.h"
#include "game/mission/GameManager.h"
#include "game/services/AllAdsSettings.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/render/Light.h"
#include "platform/engine/render/ParticleSystem.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "platform/kit/ShooterInput.h"
#include "support/SceneText.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace missiontest {
namespace {

using game::GameManager;

constexpr double kFrame = 1.0 / 60.0;

// What each frame of a plant looks like, from its start.
struct Moment {
  double time;
  bool inputLocked;
  bool barShown;
  bool iconShown;
  std::string label;
  bool lightOn;
};

class MissionBomb : public MissionFixture {
protected:
  void Play() {
    prefs->SetString("GunSelected_1", "AK47");
    prefs->SetString("GunSelected_2", "COLT");
    StartMission(2);
    Seconds(1.5);
    Manager().character->GetComponent<kit::ShooterInput>()->SetLockInput(false);
  }
  TestLevelScript& Script() { return *Manager().level->GetComponent<TestLevelScript>(); }
  engine::GameObject& Site() { return *Script().bombPlace; }
  engine::GameObject& Panel(int n) { return *Manager().gamePanels.at(static_cast<std::size_t>(n)); }

  // One frame, noting what it shows and the sounds started on the mission's speaker.
  void Step(double start) {
    Frames(1);
    const GameManager& mission = Manager();
    const engine::Light* light = Site().Child(0).GetComponentInChildren<engine::Light>(engine::Search::IncludeInactive);
    moments.push_back(
        Moment{engine::Time::GameTime() - start, mission.character->GetComponent<kit::ShooterInput>()->IsInputLocked(),
               mission.bombProccess->ActiveSelf(), mission.UI_bomb->ActiveSelf(),
               Object("/OutcomeHud/BombIcon/Label").GetComponent<engine::Text>()->text, light->IsActiveAndEnabled()});
    for (const engine::AudioVoice& voice : mission.apnaPlayer->OneShots()) {
      if (heard.insert(voice.id).second) {
        sounds.emplace_back(voice.clip->Name(), engine::Time::GameTime() - start);
      }
    }
  }
  // Plants the bomb and follows it for `seconds` of frames.
  void PlantAndFollow(double seconds, const std::function<void(double)>& each = {}) {
    const double start = engine::Time::GameTime();
    Manager().StartRoutine(Manager().PlantTheBomb());
    for (int frame = test.FramesIn(seconds); frame > 0; --frame) {
      Step(start);
      if (each) {
        each(moments.back().time);
      }
    }
  }
  // The first moment at which `holds` does, from `from` seconds on.
  double FirstTime(const std::function<bool(const Moment&)>& holds, double from = 0.0) const {
    for (const Moment& m : moments) {
      if (m.time >= from && holds(m)) {
        return m.time;
      }
    }
    return -1.0;
  }
  std::vector<double> Times(const std::string& clip) const {
    std::vector<double> times;
    for (const auto& [name, time] : sounds) {
      if (name == clip) {
        times.push_back(time);
      }
    }
    return times;
  }

  std::vector<Moment> moments;
  std::set<std::uint64_t> heard;
  std::vector<std::pair<std::string, double>> sounds;
};

TEST_F(MissionBomb, ThePlantAndTheCountdownAtTimeScaleOne) {
  Play();
  PlantAndFollow(40.0);

  // The input locks about 0.5 s in and is free again about 8 s in, the bar between.
  EXPECT_NEAR(FirstTime([](const Moment& m) { return m.inputLocked; }), 0.5, 2.5 * kFrame);
  const double freed = FirstTime([](const Moment& m) { return !m.inputLocked; }, 1.0);
  EXPECT_NEAR(freed, 8.0, 2.5 * kFrame);
  EXPECT_NEAR(FirstTime([](const Moment& m) { return m.barShown; }), 1.25, 2.5 * kFrame);
  EXPECT_NEAR(FirstTime([](const Moment& m) { return !m.barShown; }, 2.0), 7.75, 2.5 * kFrame);
  EXPECT_TRUE(Site().Child(0).ActiveSelf()) << "the bomb";
  EXPECT_FALSE(Site().Child(1).ActiveSelf()) << "the placeholder";
  EXPECT_TRUE(Site().Child(2).ActiveSelf()) << "the planted marks at base 2";
  EXPECT_FALSE(Site().Child(3).ActiveSelf());
  EXPECT_FALSE(Site().GetComponent<engine::ParticleSystem>()->IsPlaying()) << "the marker flare stops";

  // The three cues in the order 0, 2, 1, each after the one before has ended.
  std::vector<std::string> cues;
  for (const auto& [name, time] : sounds) {
    if (name.rfind("cue", 0) == 0) {
      cues.push_back(name);
    }
  }
  EXPECT_EQ(cues, (std::vector<std::string>{"cue0", "cue2", "cue1"}));
  const double cue2 = Times("cue2").at(0);
  EXPECT_NEAR(Times("cue1").at(0) - cue2, outcome::kCueLengths[2], 3.5 * kFrame);

  // The icon counts 9 down to 1 and goes; the hidden label is left at 0.
  std::vector<std::string> shown;
  for (const Moment& m : moments) {
    if (m.iconShown && (shown.empty() || shown.back() != m.label)) {
      shown.push_back(m.label);
    }
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"9", "8", "7", "6", "5", "4", "3", "2", "1"}));
  EXPECT_FALSE(moments.back().iconShown);
  EXPECT_EQ(moments.back().label, "0");

  // Thirty beeps: ten counted steps of one beep and a second each, then twenty ever
  // faster, the last eleven two frames apart.
  const std::vector<double> beeps = Times("beep");
  ASSERT_EQ(beeps.size(), 30u);
  EXPECT_GT(beeps.at(0), Times("cue1").at(0) + outcome::kCueLengths[1] - kFrame) << "after the third cue";
  for (std::size_t i = 1; i <= 10; ++i) {
    EXPECT_NEAR(beeps[i] - beeps[i - 1], outcome::kBeepLength + 1.0, 3.5 * kFrame) << "step " << i;
  }
  for (std::size_t i = 11; i < 20; ++i) {
    const double pause = 0.9 - 0.1 * static_cast<double>(i - 11);
    EXPECT_NEAR(beeps[i] - beeps[i - 1], pause, 1.5 * kFrame) << "final beep " << i - 9;
  }
  for (std::size_t i = 20; i < 30; ++i) {
    EXPECT_NEAR(beeps[i] - beeps[i - 1], 2 * kFrame, 0.5 * kFrame) << "final beep " << i - 9;
  }

  // The blast with the player not safe: the loss without the death scene.
  EXPECT_TRUE(Manager().bombPhatnyKoHTyar);
  EXPECT_TRUE(Panel(1).ActiveSelf());
  EXPECT_FALSE(Panel(2).ActiveSelf());
  EXPECT_EQ(engine::Time::Scale(), 1.0);
  EXPECT_TRUE(Manager().level->ActiveSelf());
}

TEST_F(MissionBomb, ReachingSafetyDuringTheCountdownWinsWithoutTheBlast) {
  Play();
  PlantAndFollow(30.0, [&](double) {
    if (!moments.back().label.empty() && moments.back().label == "7") {
      Script().kiaPlayerSafeH = true;
    }
  });
  EXPECT_TRUE(Panel(2).ActiveSelf());
  EXPECT_FALSE(Panel(1).ActiveSelf());
  EXPECT_TRUE(GameManager::isWin);
  EXPECT_EQ(engine::Time::Scale(), 0.0);
  EXPECT_EQ(engine::FindByExactName("Blast"), nullptr);
  EXPECT_EQ(game::AllAdsSettings::Instance.Require().LoggedEvents().at(0), "winlevel_2");
}

// The countdown itself counts the bomb as gone off at its next look once the player is
// safe, and still plays its remaining steps and beeps.
TEST_F(MissionBomb, TheCountdownSeesSafetyWithinOneStep) {
  Play();
  GameManager& mission = Manager();
  const engine::RoutineHandle countdown =
      mission.StartRoutine(mission.BombRoutine(mission.UI_bomb, &Site().Child(0), 10.0f, 10, 20));
  Seconds(3.0);
  ASSERT_FALSE(mission.bombPhatnyKoHTyar);
  Script().kiaPlayerSafeH = true;
  const double safe = engine::Time::GameTime();
  ASSERT_TRUE(test.StepUntil([&] { return mission.bombPhatnyKoHTyar; }, 2.0));
  EXPECT_LE(engine::Time::GameTime() - safe, outcome::kBeepLength + 1.0 + 3 * kFrame);
  EXPECT_TRUE(countdown.IsRunning()) << "the final beeps still play";
  Seconds(8.0);
  EXPECT_FALSE(countdown.IsRunning());
}

TEST_F(MissionBomb, ASecondPlantDoesNothing) {
  Play();
  GameManager& mission = Manager();
  mission.StartRoutine(mission.PlantTheBomb());
  Seconds(2.0);
  const engine::RoutineHandle second = mission.StartRoutine(mission.PlantTheBomb());
  Frames(1);
  EXPECT_FALSE(second.IsRunning());
  PlantAndFollow(10.0);
  EXPECT_EQ(Times("cue0").size(), 1u) << "one plant, one set of cues";
}

// The bar's progress is shared by every bar and kept when a bar is switched off
// halfway, so the next bar switched on stops when the shared progress is full.
TEST(BombFill, KeepsItsSharedProgressWhenSwitchedOffHalfway) {
  testsupport::TestEngine test;
  testsupport::LoadScene(*test.engine, testsupport::SceneOf(R"([
    { "name": "First", "components": [ { "type": "Image", "imageType": "filled", "fillAmount": 0 },
                                       { "type": "BombFill" } ] },
    { "name": "Second", "active": false,
      "components": [ { "type": "Image", "imageType": "filled", "fillAmount": 0 }, { "type": "BombFill" } ] } ])"));
  ASSERT_EQ(game::BombFill::t, 0.0f);
  engine::GameObject& first = testsupport::ObjectAt("/First");
  engine::GameObject& second = testsupport::ObjectAt("/Second");
  test.Seconds(3.125);
  EXPECT_NEAR(game::BombFill::t, 0.5f, 0.01f);
  EXPECT_NEAR(first.GetComponent<engine::Image>()->fillAmount, 0.5f, 0.01f);

  first.SetActive(false);
  test.Seconds(1.0);
  EXPECT_NEAR(game::BombFill::t, 0.5f, 0.01f) << "kept while no bar fills";
  second.SetActive(true);
  test.Seconds(3.0);
  EXPECT_TRUE(second.GetComponent<game::BombFill>()->lerping);
  test.Seconds(0.25);
  EXPECT_FALSE(second.GetComponent<game::BombFill>()->lerping) << "stopped once the shared progress is full";
  EXPECT_EQ(game::BombFill::t, 0.0f) << "and it starts again from 0";
  EXPECT_NEAR(second.GetComponent<engine::Image>()->fillAmount, 0.5f, 0.02f) << "half a bar";
  EXPECT_NEAR(first.GetComponent<engine::Image>()->fillAmount, 0.5f, 0.01f) << "a bar never empties itself";
}

} // namespace
} // namespace missiontest
