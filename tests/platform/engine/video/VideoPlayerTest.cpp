/*
 * Plays short clips step by step and checks which frame is showing, when the end event fires, and
 * what pausing, stopping and switching the object off do. A step of the engine is 1/60 s, so
 * expected frames come from counting steps. Later tests bind the player's events to a sound in a
 * loaded scene, watch the picture it draws on, and cover a failing listener, track volumes and a
 * player without a clip.
 */
#include "platform/engine/EngineTestSupport.h"

#include "platform/engine/EngineService.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneLoader.h"
#include "platform/engine/audio/AudioListener.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/ui/RawImage.h"
#include "platform/engine/video/VideoEngine.h"
#include "platform/engine/video/VideoPlayer.h"

#include <gtest/gtest.h>
#include <utility>

namespace enginetest {
namespace {

// A player of a 10-frame clip at 30 frames a second (a third of a second): at 60
// frames a second of the game, the picture changes every second frame.
VideoPlayer& Player(bool loop = false) {
  VideoPlayer& player = CreateObject("Video").AddComponent<VideoPlayer>();
  player.clip = Asset<VideoClip>("generated/intro", VideoClip::Make("intro", 10, 30.0));
  player.loop = loop;
  return player;
}

// The time scale and looping of a run. The expected frames do not depend on `timeScale`.
struct Playback {
  const char* what;
  double timeScale;
  bool loop;
};

class VideoRun : public ::testing::TestWithParam<Playback> {};

// The same step counts must hold at every time scale in the table, even 0, so playback has to
// follow unscaled time. With scaled time the stopped case would never leave frame 0.
TEST_P(VideoRun, FramesFollowTheClipRateAndTheEndFiresOnce) {
  const Playback& r = GetParam();
  EngineTest test;
  Time::SetScale(r.timeScale);
  test.engine->Step();
  VideoPlayer& player = Player(r.loop);
  int ends = 0;
  player.onEndReached.AddListener([&] { ++ends; });
  EXPECT_DOUBLE_EQ(player.Length(), 10.0 / 30.0);
  EXPECT_EQ(player.FrameCount(), 10);

  player.Play();
  EXPECT_EQ(player.CurrentFrame(), 0);
  // Two steps make one picture of the 30-a-second clip: after 5 steps it shows frame 2, after 19
  // frame 9. ASSERT stops at the first mismatch, since later steps would fail as well.
  for (int frame = 1; frame < 20; ++frame) {
    test.engine->Step();
    ASSERT_EQ(player.CurrentFrame(), frame / 2) << r.what << ", after " << frame << " frames";
    ASSERT_TRUE(player.IsPlaying()) << r.what;
  }
  EXPECT_EQ(ends, 0) << r.what;
  test.engine->Step(); // 20 frames of 1/60 s: the clip is over
  EXPECT_EQ(ends, 1) << r.what;
  if (r.loop) {
    EXPECT_TRUE(player.IsPlaying()) << r.what;
    EXPECT_EQ(player.CurrentFrame(), 0) << r.what;
    // Twenty more steps are exactly one more round, so the count goes from 1 to 2.
    for (int i = 0; i < 20; ++i) {
      test.engine->Step();
    }
    EXPECT_EQ(ends, 2) << r.what << ": once a round";
  } else {
    EXPECT_FALSE(player.IsPlaying()) << r.what;
    EXPECT_EQ(player.CurrentFrame(), 9) << r.what << ": the last picture stays";
    // Another second, three times the clip's length, in which a finished player must not fire
    // again.
    for (int i = 0; i < 60; ++i) {
      test.engine->Step();
    }
    EXPECT_EQ(ends, 1) << r.what << ": once only";
  }
}

INSTANTIATE_TEST_SUITE_P(Playback, VideoRun,
                         ::testing::Values(Playback{"normal time", 1.0, false}, Playback{"game paused", 1e-10, false},
                                           Playback{"time stopped", 0.0, false},
                                           Playback{"slow motion, looping", 0.25, true}));

TEST(VideoPlayer, VideoStartedByAClickFirstMovesOnTheFrameAfter) {
  EngineTest test;
  VideoPlayer& player = Player();
  // Play is called from inside the step here, not before it. The step that starts the video must
  // not also advance it, so the time is still exactly 0 afterwards and 1/60 s after the next one.
  InputStageClicks::OnClick() = [&] { player.Play(); };
  test.engine->Step();
  EXPECT_TRUE(player.IsPlaying());
  EXPECT_EQ(player.CurrentTime(), 0.0);
  test.engine->Step();
  EXPECT_NEAR(player.CurrentTime(), 1.0 / 60.0, 1e-9);
}

TEST(VideoPlayer, PauseHoldsStopRewindsAndPlayAfterTheEndStartsOver) {
  EngineTest test;
  VideoPlayer& player = Player();
  player.Play();
  for (int i = 0; i < 8; ++i) {
    test.engine->Step();
  }
  // Eight steps have brought the player to frame 4. The thirty paused ones last longer than the
  // whole clip, so time leaking through the pause would show.
  player.Pause();
  EXPECT_FALSE(player.IsPlaying());
  EXPECT_TRUE(player.IsPaused());
  for (int i = 0; i < 30; ++i) {
    test.engine->Step();
  }
  EXPECT_EQ(player.CurrentFrame(), 4);
  // Play after a pause keeps the time: 8 + 2 steps make 10/60 s, frame 5.
  player.Play();
  test.engine->Step();
  test.engine->Step();
  EXPECT_EQ(player.CurrentFrame(), 5) << "goes on from the paused frame";

  player.Stop(); // the skip button
  EXPECT_FALSE(player.IsPlaying());
  EXPECT_EQ(player.CurrentFrame(), 0);
  EXPECT_EQ(player.CurrentTime(), 0.0);

  player.Play();
  // Five steps more than the 20 the clip needs, so the player has ended by itself and the next
  // Play starts from frame 0.
  for (int i = 0; i < 25; ++i) {
    test.engine->Step();
  }
  ASSERT_FALSE(player.IsPlaying());
  player.Play();
  EXPECT_EQ(player.CurrentFrame(), 0) << "from the top";
  EXPECT_TRUE(player.IsPlaying());
}

// At 10 frames a second a picture lasts 6 steps: red covers steps 0 to 11, blue 12 to 29, and the
// clip of 5 frames is over at 30.
TEST(VideoPlayer, OpeningVideoFromSceneDataEndsAndCallsItsBoundOperation) {
  EngineTest test(Files{{"videos/intro.json", R"({ "frameRate": 10,
      "frames": [ { "count": 2, "color": "#ff0000" }, { "count": 3, "color": [0, 0, 1] } ] })"}});
  test.engine->assets.Put("sounds/theme.wav", AudioClip::Make("theme", 30.0));
  LoadScene(*test.engine, R"({ "objects": [
        { "name": "Music", "components": [ { "type": "AudioSource", "clip": "sounds/theme.wav", "loop": true } ] },
        { "name": "VideoObj", "components": [ { "type": "VideoPlayer", "clip": "videos/intro.json",
            "playOnStart": true, "onEndReached": [ { "target": "/Music", "call": "Play" } ] } ] } ] })",
            "Base", 5, "scenes/base.json");
  GameObject& videoObj = *FindByExactName("VideoObj");
  VideoPlayer& video = *videoObj.GetComponent<VideoPlayer>();
  AudioSource& music = *FindByExactName("Music")->GetComponent<AudioSource>();
  // No step has been taken yet: loading the scene is enough to start a player with `playOnStart`.
  EXPECT_TRUE(video.IsPlaying());
  EXPECT_EQ(video.CurrentTexture()->PixelAt(0, 0), Color(1, 0, 0, 1));
  // Twelve steps land right on the border between red and blue, so a time that fell short through
  // rounding would still show red.
  for (int i = 0; i < 12; ++i) {
    test.engine->Step();
  }
  EXPECT_EQ(video.CurrentFrame(), 2);
  EXPECT_EQ(video.CurrentTexture()->PixelAt(0, 0), Color(0, 0, 1, 1));
  EXPECT_FALSE(music.IsPlaying());
  // 12 + 18 = 30 steps, or 0.5 s, the full length.
  for (int i = 0; i < 18; ++i) {
    test.engine->Step();
  }
  EXPECT_FALSE(video.IsPlaying());
  EXPECT_TRUE(music.IsPlaying()) << "the end of the video started the music";

  // Switching the object off rewinds the player, and switching it on applies `playOnStart` again.
  // Neither needs a step.
  videoObj.SetActive(false);
  EXPECT_EQ(video.CurrentFrame(), 0) << "switched off: stopped";
  videoObj.SetActive(true);
  EXPECT_TRUE(video.IsPlaying()) << "plays again when it comes back on";
}

// The player's object is loaded inactive, which lets the test see the picture empty and the music
// silent before anything starts.
TEST(VideoPlayer, ShowsItsFramesOnItsPictureAndSaysWhenItStarts) {
  EngineTest test(Files{{"videos/intro.json", R"({ "frameRate": 10,
      "frames": [ { "count": 2, "color": "#ff0000" }, { "count": 3, "color": [0, 0, 1] } ] })"}});
  test.engine->assets.Put("sounds/theme.wav", AudioClip::Make("theme", 30.0));
  LoadScene(*test.engine, R"({ "objects": [
        { "name": "Music", "components": [ { "type": "AudioSource", "clip": "sounds/theme.wav" } ] },
        { "name": "Screen", "components": [ { "type": "RawImage" } ] },
        { "name": "VideoObj", "active": false, "components": [ { "type": "VideoPlayer", "clip": "videos/intro.json",
            "playOnStart": true, "targetImage": "/Screen",
            "onStarted": [ { "target": "/Music", "call": "Play" } ] } ] } ] })");
  const RawImage& screen = *FindByExactName("Screen")->GetComponent<RawImage>();
  AudioSource& music = *FindByExactName("Music")->GetComponent<AudioSource>();
  EXPECT_EQ(screen.texture.Get(), nullptr);
  EXPECT_FALSE(music.IsPlaying());

  // The object is still off, so the search has to include inactive ones. The start, its event and
  // the first picture are all checked before the next step.
  FindByExactName("VideoObj", Search::IncludeInactive)->SetActive(true);
  EXPECT_TRUE(music.IsPlaying()) << "the start of the video started the music";
  // ASSERT, because the following line reads through the texture.
  ASSERT_NE(screen.texture.Get(), nullptr) << "the first frame shows at once";
  EXPECT_EQ(screen.texture->PixelAt(0, 0), Color(1, 0, 0, 1));
  for (int i = 0; i < 12; ++i) {
    test.engine->Step();
  }
  EXPECT_EQ(screen.texture->PixelAt(0, 0), Color(0, 0, 1, 1));
  FindByExactName("VideoObj")->GetComponent<VideoPlayer>()->Stop();
  EXPECT_EQ(screen.texture->PixelAt(0, 0), Color(1, 0, 0, 1)) << "stopped: back to the first frame";
}

// The listener throws on step 20, when the clip ends. Step 21 shows that the engine still runs and
// the error is not logged a second time. The message names the event, the component and the
// object's path, followed by the exception's own text.
TEST(VideoPlayer, FaultInAnEndListenerIsLoggedAndTheGameGoesOn) {
  EngineTest test;
  VideoPlayer& player = Player();
  player.onEndReached.AddListener([] { throw std::out_of_range("no clip at index 3"); });
  player.Play();
  LogCapture log;
  for (int i = 0; i < 21; ++i) {
    test.engine->Step();
  }
  EXPECT_EQ(log.Count("onEndReached of VideoPlayer on /Video failed: no clip at index 3"), 1u) << log.Joined();
  EXPECT_FALSE(player.IsPlaying());
}

// Volumes are kept by track index, whether or not the clip has such a track. An index not yet set
// reads as 1, also when a higher one has been set, and values above 1 are cut to 1. A negative
// index throws on both reading and writing.
TEST(VideoPlayer, DirectAudioVolumePerTrackFollowsTheListenerVolume) {
  EngineTest test;
  VideoPlayer& player = CreateObject("Splash").AddComponent<VideoPlayer>();
  EXPECT_EQ(player.AudioTrackCount(), 0);
  EXPECT_EQ(player.GetDirectAudioVolume(0), 1.0f) << "full volume until set";
  player.SetDirectAudioVolume(0, 0.35f); // the music volume, also on a player without sound
  player.SetDirectAudioVolume(2, 1.7f);
  EXPECT_FLOAT_EQ(player.GetDirectAudioVolume(0), 0.35f);
  EXPECT_EQ(player.GetDirectAudioVolume(1), 1.0f);
  EXPECT_EQ(player.GetDirectAudioVolume(2), 1.0f);
  AudioListener::SetVolume(0.5f);
  // The gain is the track's volume times the listener's: 0.35 * 0.5 = 0.175. The stored volume
  // itself is not changed by the listener.
  EXPECT_FLOAT_EQ(player.AudioTrackGain(0), 0.175f);
  EXPECT_THROW(player.SetDirectAudioVolume(-1, 0.5f), std::out_of_range);
  EXPECT_THROW(player.GetDirectAudioVolume(-1), std::out_of_range);
}

// Play without a clip logs a message instead of throwing, and the getters keep answering: no
// texture, frame 0.
TEST(VideoPlayer, WithoutAClipNothingPlays) {
  EngineTest test;
  VideoPlayer& player = CreateObject("Empty").AddComponent<VideoPlayer>();
  LogCapture log;
  player.Play();
  EXPECT_FALSE(player.IsPlaying());
  EXPECT_TRUE(log.Contains("has no clip"));
  EXPECT_EQ(player.CurrentTexture(), nullptr);
  EXPECT_EQ(player.CurrentFrame(), 0);
}

} // namespace
} // namespace enginetest
