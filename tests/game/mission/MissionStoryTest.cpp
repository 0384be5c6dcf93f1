// The story's operations on the fixture's mission: subtitles typed in time with their
// voice at any time scale, the box between lines and after TurnOffText, the fades, and
// the opening video with its skip button and the music it leaves behind.
#include "MissionTestSupport.h"

#include "game/frontend/AutoWriter_Orvik.h"
#include "platform/engine/AssetStore.h"
#include "platform/engine/Time.h"
#include "platform/engine/animation/Animator.h"
#include "platform/engine/animation/AnimatorController.h"
#include "platform/engine/audio/AudioClip.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/video/VideoClip.h"
#include "platform/engine/video/VideoPlayer.h"

#include <string>
#include <vector>

namespace missiontest {
namespace {

class MissionStory : public MissionFixture {
protected:
  // The time scale is global, so it is put back here even when a test stops early at a failed
  // ASSERT.
  void TearDown() override { engine::Time::SetScale(1.0); }

  // The clip is made in memory from a name and a length; the subtitle and cue timings below are
  // measured against that length.
  static engine::Asset<engine::AudioClip> Voice(double seconds) {
    return engine::Asset<engine::AudioClip>("sounds/voice.wav", engine::AudioClip::Make("voice", seconds));
  }
  engine::GameObject& Box() { return Object("/Canvas/Subtitle"); }
  // Goes through the current manager, so a mission must have been started first.
  game::AutoWriter_Orvik& Line() { return *Manager().likhLyBhai; }
  const std::string& Shown() { return Get<engine::Text>("/Canvas/Subtitle/Line").text; }
  // Frames that make `seconds` of real time at 60 frames a second.
  void RealSeconds(double seconds) { Frames(static_cast<int>(seconds * 60.0 + 0.5)); }
};

// A dialogue of two lines, the second straight after the first.
engine::Routine TwoLines(game::GameManager& mission, engine::Asset<engine::AudioClip> voice) {
  // The routine holds the manager by reference, so the mission must stay loaded until it ends; the
  // voice is held by value and used for both lines.
  co_await mission.PlaysubtitleWithAudio(0, "FIRST LINE", voice, 0);
  co_await mission.PlaysubtitleWithAudio(0, "SECOND LINE", voice, 0);
}

TEST_F(MissionStory, ASubtitleTypesInTheRealTimeOfItsVoiceAtAnyTimeScale) {
  const std::string text(30, 'x'); // 30 characters over a 3 s voice: one each 0.1 s
  for (const double scale : {1.0, 0.25}) {
    SCOPED_TRACE(scale);
    StartMission(2);
    Frames(1);
    // Set after the mission has started, because the start puts the scale back to 1.
    engine::Time::SetScale(scale);
    const engine::RoutineHandle line = Manager().StartRoutine(Manager().PlaysubtitleWithAudio(0, text, Voice(3), 0));
    EXPECT_FALSE(Box().ActiveSelf()) << "hidden until the line starts";
    Frames(1);
    EXPECT_TRUE(Box().ActiveSelf());
    // At scale 0.25 the interval is 0.025 game seconds, which still takes 0.1 s of real time.
    EXPECT_FLOAT_EQ(Line().TypeInterval, static_cast<float>(0.1 * scale)) << "game seconds per character";
    EXPECT_TRUE(Line().TextActive);
    // An ASSERT, since front() on an empty list would be undefined.
    ASSERT_EQ(Manager().apnaPlayer->OneShots().size(), 1u);
    EXPECT_EQ(Manager().apnaPlayer->OneShots().front().clip->Name(), "voice");

    RealSeconds(1.5);
    EXPECT_NEAR(static_cast<double>(Shown().size()), 15.0, 1.0) << "a character every 0.1 s of real time";
    // 1.5 + 1.4 = 2.9 s, just short of the voice's end; the 0.2 s after it goes past 3 s.
    RealSeconds(1.4);
    EXPECT_TRUE(line.IsRunning());
    RealSeconds(0.2);
    EXPECT_EQ(Shown(), text) << "typed out as the voice ends";
    EXPECT_FALSE(line.IsRunning()) << "the line lasts the voice's 3 s of real time";
    EXPECT_TRUE(Box().ActiveSelf()) << "and stays up after it";
    engine::Time::SetScale(1.0);
  }
}

TEST_F(MissionStory, TwoLinesInARowHideTheBoxForOneFrame) {
  StartMission(2);
  Frames(1);
  Manager().StartRoutine(TwoLines(Manager(), Voice(0.5)));
  std::vector<bool> shown;
  std::vector<std::string> texts;
  // 80 frames are about 1.33 s, enough for two voices of 0.5 s and the gap between them.
  for (int frame = 0; frame < 80; ++frame) {
    Frames(1);
    shown.push_back(Box().ActiveSelf());
    texts.push_back(Line().MyTextFile.value_or(""));
  }
  int gaps = 0;
  std::size_t gapAt = 0;
  // Stays one away from both ends so that i - 1 and i + 1 exist. The box being hidden before the
  // first line is no gap, as a gap needs a shown frame before it.
  for (std::size_t i = 1; i + 1 < shown.size(); ++i) {
    if (!shown[i] && shown[i - 1]) {
      ++gaps;
      gapAt = i;
      EXPECT_TRUE(shown[i + 1]) << "back on the next frame";
    }
  }
  // Stops here unless there is exactly one gap; with none, gapAt would still be 0 and gapAt - 1
  // would wrap round.
  ASSERT_EQ(gaps, 1);
  EXPECT_EQ(texts[gapAt - 1], "FIRST LINE");
  EXPECT_EQ(texts[gapAt + 1], "SECOND LINE");
  EXPECT_TRUE(shown.back()) << "the last line stays up";
}

TEST_F(MissionStory, TurnOffTextHidesTheLineOnTheNextStep) {
  StartMission(2);
  Frames(1);
  Manager().StartRoutine(Manager().PlaysubtitleWithAudio(0, "ON AIR", Voice(0.5), 0));
  // Twice the voice's length, so the line is over and the box is up only because nothing has
  // hidden it.
  RealSeconds(1);
  ASSERT_TRUE(Box().ActiveSelf());
  Manager().StartRoutine(Manager().TurnOffText(0));
  EXPECT_TRUE(Box().ActiveSelf());
  Frames(1);
  EXPECT_FALSE(Box().ActiveSelf());
  EXPECT_FALSE(Line().TextActive);
  EXPECT_FALSE(Line().IsEnabled());
}

TEST_F(MissionStory, ACueOnlySoundsAndLastsItsClip) {
  StartMission(2);
  Frames(1);
  // Half a second of silence, the 1 s clip and half a second after it make 2 s. The checks fall at
  // 0.4, 0.6, 1.9 and 2.1 s.
  const engine::RoutineHandle cue = Manager().StartRoutine(Manager().PlaySound(0.5, Voice(1), 0.5));
  RealSeconds(0.4);
  EXPECT_TRUE(Manager().apnaPlayer->OneShots().empty());
  RealSeconds(0.2);
  EXPECT_EQ(Manager().apnaPlayer->OneShots().size(), 1u);
  EXPECT_FALSE(Box().ActiveSelf()) << "no subtitle";
  RealSeconds(1.3);
  EXPECT_TRUE(cue.IsRunning());
  RealSeconds(0.2);
  EXPECT_FALSE(cue.IsRunning());
}

TEST_F(MissionStory, AFadeShowsTheBlackOverlayForHalfASecondEachTime) {
  StartMission(2);
  Frames(1);
  engine::GameObject& black = Object("/Canvas/BlackOut");
  // The second pass needs a tween that can run again: it is authored with autoKill off and rewinds
  // on completion.
  for (int fade = 0; fade < 2; ++fade) {
    SCOPED_TRACE(fade);
    // The fade waits 0.2 s, then takes 0.25 s to black and 0.25 s back, so it ends at 0.7 s; the
    // checks fall at 0.15, 0.45 and 0.85 s.
    Manager().StartRoutine(Manager().FadeInAndFadeOut(0.2f));
    RealSeconds(0.15);
    EXPECT_FALSE(black.ActiveSelf());
    RealSeconds(0.3); // a quarter second into the fade: black
    EXPECT_TRUE(black.ActiveSelf());
    EXPECT_GT(Get<engine::Image>("/Canvas/BlackOut").color.a, 0.9f);
    RealSeconds(0.4);
    EXPECT_FALSE(black.ActiveSelf());
    EXPECT_FALSE(Object("/Canvas/WhiteOut").ActiveSelf()) << "a fade leaves both overlays off";
  }
}

TEST_F(MissionStory, ANamedAnimationPlaysOnTheSoldierAtOnce) {
  content.Write("animators/soldier.json", R"({ "layers": [ { "name": "Base", "states": [
      { "name": "Idle", "clip": "idle", "length": 2, "loop": true },
      { "name": "Salute", "clip": "salute", "length": 1.5 } ] } ] })");
  StartMission(2);
  Frames(1);
  engine::Animator& animator = Manager().character->AddComponent<engine::Animator>();
  animator.controller = engine::Asset<engine::AnimatorController>(
      "animators/soldier.json", engine->assets.Load<engine::AnimatorController>("animators/soldier.json"));
  // Switched off and on so that the animator is enabled with its controller in place; it was added
  // without one.
  animator.SetEnabled(false);
  animator.SetEnabled(true);
  Frames(2);
  ASSERT_EQ(animator.CurrentStateName(), "Idle");
  Manager().PlaySpecificAnimation("Salute");
  // Read with no frame in between, so the change must happen within the call.
  EXPECT_EQ(animator.CurrentStateName(), "Salute");
  EXPECT_EQ(animator.LeavingStateName(), "") << "no blend from the state before";
}

struct VideoEnd {
  const char* what;
  bool skip;
};

TEST_F(MissionStory, TheSkipButtonComesAt10sAndTheVideoObjectGoesWhenTheVideoStops) {
  for (const VideoEnd end : {VideoEnd{"the video runs to its end", false}, VideoEnd{"the video is skipped", true}}) {
    SCOPED_TRACE(end.what);
    StartMission(1); // the first base: its music waits for the video
    Frames(1);
    engine::VideoPlayer& video = Get<engine::VideoPlayer>("/Video");
    // 360 frames at 30 a second make 12 s.
    video.clip = engine::Asset<engine::VideoClip>("videos/opening.json", engine::VideoClip::Make("opening", 360, 30));
    video.Play();
    engine::AudioSource& music = *Manager().gameplayMusic;
    ASSERT_FALSE(music.IsPlaying());
    Manager().StartRoutine(Manager().CheckVideoToBeCompleted());

    RealSeconds(9.9);
    EXPECT_FALSE(Object("/Video/Skip").ActiveSelf()) << "not before 10 s";
    RealSeconds(0.2);
    EXPECT_TRUE(Object("/Video/Skip").ActiveSelf());
    if (end.skip) {
      RealSeconds(0.5);
      EXPECT_TRUE(Object("/Video").ActiveSelf());
      EXPECT_FALSE(music.IsPlaying());
      // The scene wires this button to Stop on the video, so a skip reaches the routine in the
      // same way as the natural end: the video stops.
      Get<engine::Button>("/Video/Skip").onClick.Invoke();
      Frames(1);
    } else {
      RealSeconds(1.8); // 11.9 s into a 12 s video
      EXPECT_TRUE(Object("/Video").ActiveSelf());
      EXPECT_FALSE(music.IsPlaying());
      RealSeconds(0.2);
    }
    EXPECT_FALSE(Object("/Video").ActiveSelf());
    EXPECT_TRUE(music.IsPlaying());
    EXPECT_TRUE(music.loop);
    EXPECT_TRUE(Manager().gamePlaySFX->IsPlaying());
    EXPECT_TRUE(Manager().gamePlaySFX->loop);
  }
}

} // namespace
} // namespace missiontest
