/*
 * Steps a headless engine frame by frame and checks what audio sources and the listener report:
 * which voices sound, how far each has got and at what gain. A source has at most one main voice,
 * started by Play, and a list of one-shots that run beside it; AudioEngine gathers the voices of
 * all sources. Expected times are counted in frames, so each test depends on exactly how many
 * steps lie between a start and a check. The listener's volume and pause are static and act on
 * every source, while its position matters only to sounds that are placed in space.
 */
#include "platform/engine/EngineTestSupport.h"

#include "platform/engine/EngineService.h"
#include "platform/engine/Log.h"
#include "platform/engine/SceneLoader.h"
#include "platform/engine/audio/AudioEngine.h"
#include "platform/engine/audio/AudioListener.h"
#include "platform/engine/audio/AudioSource.h"

#include <gtest/gtest.h>
#include <utility>

namespace enginetest {
namespace {

// Length of one test step in seconds. A clip of 0.5 s therefore lasts 30 steps.
constexpr double kFrame = 1.0 / 60.0;

Asset<AudioClip> Clip(const std::string& name, double seconds) {
  // The path is only a label here: the clip is handed over ready made, so no sound file is needed.
  return Asset<AudioClip>("generated/" + name, AudioClip::Make(name, seconds));
}

// A source on its own object, already switched on, with a clip of `seconds`.
AudioSource& Source(const std::string& name, double seconds, const glm::vec3& position = glm::vec3(0.0f)) {
  // The object owns the source, so the returned reference is good only until that object is
  // destroyed. Nothing sounds until the test calls Play or PlayOneShot.
  GameObject& object = CreateObject(name);
  object.transform.SetPosition(position);
  AudioSource& source = object.AddComponent<AudioSource>();
  source.clip = Clip(name, seconds);
  return source;
}

AudioListener& Listener(const glm::vec3& position = glm::vec3(0.0f)) {
  // Every listener object gets the same name, so a test with two of them must tell them apart by
  // reference and not by a name lookup.
  GameObject& camera = CreateObject("MainCamera");
  camera.transform.SetPosition(position);
  return camera.AddComponent<AudioListener>();
}

TEST(AudioSource, OneShotsOverlapTheClipAndEachOtherUntilStopEndsThemAll) {
  EngineTest test;
  Listener();
  AudioSource& player = Source("VoicePlayer", 2.0);
  player.Play();
  test.Step(10);
  // Both one-shots start between two steps, after the clip has run for 10. The next step moves all
  // the voices, which puts the clip at 11 frames and the one-shots at 1.
  player.PlayOneShot(AudioClip::Make("Operator_0", 0.5));
  player.PlayOneShot(AudioClip::Make("Alert", 1.0), 0.5f);
  test.engine->Step();

  ASSERT_NE(player.MainVoice(), nullptr);
  EXPECT_NEAR(player.CurrentTime(), 11 * kFrame, 1e-9) << "the clip goes on under the one-shots";
  ASSERT_EQ(player.OneShots().size(), 2u);
  EXPECT_NEAR(player.OneShots()[0].time, kFrame, 1e-9);
  EXPECT_EQ(AudioEngine::Get().Voices().size(), 3u) << "the window hears all three";
  EXPECT_FLOAT_EQ(player.OneShots()[1].gain, 0.5f);

  // With the step above this makes 30 frames, exactly 0.5 s. A sound that reaches its length is
  // removed on that same frame.
  test.Step(29); // the 0.5 s line is over, the 1 s alert is not
  ASSERT_EQ(player.OneShots().size(), 1u);
  EXPECT_EQ(player.OneShots()[0].clip->Name(), "Alert");
  EXPECT_TRUE(player.IsPlaying());

  player.Stop();
  EXPECT_FALSE(player.IsPlaying());
  EXPECT_EQ(player.MainVoice(), nullptr);
  EXPECT_TRUE(player.OneShots().empty());
  // The source drops its voices within Stop itself; the engine's list is checked after the next
  // step.
  test.engine->Step();
  EXPECT_TRUE(AudioEngine::Get().Voices().empty());
}

TEST(AudioSource, IsPlayingWhileOnlyAOneShotSounds) {
  EngineTest test;
  AudioSource& enemy = Source("Enemy", 1.0);
  enemy.PlayOneShot(AudioClip::Make("Suspicious", 0.25));
  EXPECT_TRUE(enemy.IsPlaying());
  // The source does have a clip, but it was never started. CurrentTime follows the main voice
  // alone and reads 0 without one.
  EXPECT_EQ(enemy.CurrentTime(), 0.0) << "no clip of its own";
  test.Step(15);
  EXPECT_FALSE(enemy.IsPlaying());
}

TEST(AudioSource, PlayRestartsTheClipWithANewVoice) {
  EngineTest test;
  AudioSource& music = Source("Music", 3.0);
  music.Play();
  test.Step(30);
  // The id is copied before the second Play, because that call replaces the voice. A new id is
  // what tells a restart from a voice whose time was merely set back.
  const std::uint64_t first = music.MainVoice()->id;
  music.Play();
  EXPECT_EQ(music.CurrentTime(), 0.0);
  EXPECT_NE(music.MainVoice()->id, first);
  test.engine->Step();
  EXPECT_NEAR(music.CurrentTime(), kFrame, 1e-9);
}

TEST(AudioSource, SoundOfAClickFirstMovesOnTheFrameAfter) {
  EngineTest test;
  AudioSource& ui = Source("UI", 1.0);
  // The sound starts inside a step here, not between two steps as in the other tests. It must end
  // that frame at time 0 and move for the first time on the next one; otherwise its first frame
  // would be skipped.
  InputStageClicks::OnClick() = [&] { ui.PlayOneShot(AudioClip::Make("Click", 1.0)); };
  test.engine->Step();
  ASSERT_EQ(ui.OneShots().size(), 1u);
  EXPECT_EQ(ui.OneShots()[0].time, 0.0) << "it was not heard before this frame";
  test.engine->Step();
  EXPECT_NEAR(ui.OneShots()[0].time, kFrame, 1e-9);
}

// How many frames a clip is heard: real time, whatever the time scale.
struct Duration {
  const char* what;
  double timeScale;
  float pitch;
  double seconds;
  // Follows from seconds x 60 / pitch: 0.5 s at pitch 2 gives 15. The time scale has no part in
  // it.
  int frames; // the clip has ended on this frame, not on the one before
};

class AudioDuration : public ::testing::TestWithParam<Duration> {};

TEST_P(AudioDuration, ClipPlaysInRealTimeAndStopsAtItsEnd) {
  const Duration& d = GetParam();
  EngineTest test;
  Time::SetScale(d.timeScale);
  // Runs before the source exists, so this frame is not counted in the clip's time.
  test.engine->Step();
  AudioSource& source = Source("Source", d.seconds);
  source.pitch = d.pitch;
  source.Play();
  // Stops one frame short of the end. For the clip of one frame this is no step at all, and the
  // source must count as playing straight after Play.
  test.Step(d.frames - 1);
  EXPECT_TRUE(source.IsPlaying()) << d.what;
  // CurrentTime is a position in the clip, not time elapsed, so pitch multiplies it: after 14
  // frames at pitch 2 it is 28 frames' worth, about 0.467 s.
  EXPECT_NEAR(source.CurrentTime(), (d.frames - 1) * kFrame * d.pitch, 1e-9) << d.what;
  test.engine->Step();
  EXPECT_FALSE(source.IsPlaying()) << d.what;
  EXPECT_EQ(source.MainVoice(), nullptr) << d.what;
}

INSTANTIATE_TEST_SUITE_P(Playback, AudioDuration,
                         ::testing::Values(Duration{"normal time", 1.0, 1.0f, 0.5, 30},
                                           Duration{"slow motion", 0.25, 1.0f, 0.5, 30},
                                           Duration{"time stopped", 0.0, 1.0f, 0.5, 30},
                                           Duration{"game paused", 1e-10, 1.0f, 0.5, 30},
                                           Duration{"double pitch", 1.0, 2.0f, 0.5, 15},
                                           Duration{"clip of one frame", 1.0, 1.0f, kFrame, 1}));

TEST(AudioSource, VoiceOverEndsOnTheFrameItsScaledWaitEnds) {
  // A voice-over is played and waited for its length x the time scale: the wait and
  // the sound end together, in slow motion too.
  for (double scale : {1.0, 0.25, 1e-10}) {
    EngineTest test;
    Time::SetScale(scale);
    test.engine->Step();
    AudioSource& player = Source("apnaPlayer", 1.5);
    Probe& probe = CreateObject("Script").AddComponent<Probe>();
    // Starts as true, and the frame count as 0, so that a routine which never gets to its end
    // fails both checks.
    bool playingWhenDone = true;
    std::uint64_t doneFrame = 0;
    // The captures of a coroutine lambda live in the lambda object and not in the coroutine's own
    // frame. It is therefore kept in a named variable that outlives the steps below.
    auto line = [&]() -> Routine {
      std::shared_ptr<AudioClip> voice = AudioClip::Make("Seeker_2", 1.5);
      player.PlayOneShot(voice);
      const std::uint64_t start = Time::FrameCount();
      co_await WaitScaled(voice->Length());
      // 1.5 s is 90 frames. The count comes out at 90 only if StartRoutine runs the body up to its
      // first wait at once, before any step.
      doneFrame = Time::FrameCount() - start;
      // Read on the very frame the wait ends. It is false only if the engine ends finished sounds
      // before it resumes waiting routines within a frame.
      playingWhenDone = player.IsPlaying();
    };
    probe.StartRoutine(line());
    test.Step(89);
    EXPECT_TRUE(player.IsPlaying()) << "scale " << scale;
    test.engine->Step();
    EXPECT_EQ(doneFrame, 90u) << "scale " << scale;
    EXPECT_FALSE(playingWhenDone) << "scale " << scale;
  }
}

TEST(AudioSource, LoopingClipWrapsAndGoesOn) {
  EngineTest test;
  AudioSource& ambience = Source("Ambience", 0.5);
  ambience.loop = true;
  ambience.Play();
  test.Step(40);
  EXPECT_TRUE(ambience.IsPlaying());
  // Wrapping keeps the overshoot and does not jump to 0: 40 frames are 0.667 s, which leaves 0.167
  // s into the second round.
  EXPECT_NEAR(ambience.CurrentTime(), 40 * kFrame - 0.5, 1e-9);
  test.Step(20); // exactly two rounds
  EXPECT_TRUE(ambience.IsPlaying());
  // A position left a rounding error short of 0.5 would fail here, so reaching the end within such
  // an error has to count as a wrap.
  EXPECT_NEAR(ambience.CurrentTime(), 0.0, 1e-9);

  ambience.loop = false; // the round under way is the last
  test.Step(29);
  EXPECT_TRUE(ambience.IsPlaying());
  test.engine->Step();
  EXPECT_FALSE(ambience.IsPlaying());
}

TEST(AudioSource, ListenerPauseAndSourcePauseHoldEverySound) {
  EngineTest test;
  Listener();
  AudioSource& music = Source("Music", 10.0);
  AudioSource& effects = Source("Effects", 10.0);
  music.Play();
  effects.PlayOneShot(AudioClip::Make("Shot", 10.0));
  test.Step(6);

  // Static, so it holds the main voice of one source and the one-shot of the other alike. The 60
  // steps that follow must add nothing to either.
  AudioListener::SetPaused(true);
  test.Step(60);
  EXPECT_NEAR(music.CurrentTime(), 6 * kFrame, 1e-9);
  EXPECT_NEAR(effects.OneShots().at(0).time, 6 * kFrame, 1e-9);
  EXPECT_TRUE(music.IsPlaying()) << "held, not stopped";
  // Held voices stay in the engine's list and are marked as paused, not taken out of it.
  for (const AudioVoice& v : AudioEngine::Get().Voices()) {
    EXPECT_TRUE(v.paused);
  }
  AudioListener::SetPaused(false);
  test.engine->Step();
  EXPECT_NEAR(music.CurrentTime(), 7 * kFrame, 1e-9);

  effects.Pause();
  // Unlike the listener's pause, a source's own Pause makes IsPlaying false, though the one-shot
  // is kept and later goes on from where it stood.
  EXPECT_FALSE(effects.IsPlaying());
  test.Step(30);
  EXPECT_NEAR(effects.OneShots().at(0).time, 7 * kFrame, 1e-9) << "a paused source holds its one-shots";
  EXPECT_NEAR(music.CurrentTime(), 37 * kFrame, 1e-9) << "the other source goes on";
  effects.UnPause();
  test.engine->Step();
  EXPECT_NEAR(effects.OneShots().at(0).time, 8 * kFrame, 1e-9);
}

// The gain a voice is heard at: volume 0.8, listener volume 0.5, fading from 2 m to 12 m.
struct Placement {
  const char* what;
  float distance;
  float spatialBlend;
  // Equals 0.8 x 0.5 x a mix of 1 and the roll-off, weighted by the blend. Half way, at 7 m, the
  // roll-off is (12 - 7) / (12 - 2) = 0.5; with blend 0.5 the mix is 0.75 and the gain 0.3.
  float gain;
};

class AudioRollOff : public ::testing::TestWithParam<Placement> {};

TEST_P(AudioRollOff, GainFallsLinearlyBetweenMinAndMaxDistance) {
  const Placement& p = GetParam();
  EngineTest test;
  // Away from the origin, so that a gain worked out from the source's own position instead of its
  // distance to the listener would fail.
  Listener(glm::vec3(1, 2, 3));
  AudioListener::SetVolume(0.5f);
  AudioSource& gun = Source("Gun", 5.0, glm::vec3(1, 2, 3 + p.distance));
  gun.volume = 0.8f;
  gun.spatialBlend = p.spatialBlend;
  gun.minDistance = 2.0f;
  gun.maxDistance = 12.0f;
  gun.Play();
  // The gain is read after a step, once the settings made above have been applied to the voice.
  test.engine->Step();
  ASSERT_NE(gun.MainVoice(), nullptr);
  EXPECT_NEAR(gun.MainVoice()->gain, p.gain, 1e-6) << p.what;
  EXPECT_EQ(AudioEngine::Get().Voices().at(0).position, glm::vec3(1, 2, 3 + p.distance)) << p.what;
}

INSTANTIATE_TEST_SUITE_P(Spatial, AudioRollOff,
                         ::testing::Values(Placement{"inside min distance", 1.0f, 1.0f, 0.4f},
                                           Placement{"at min distance", 2.0f, 1.0f, 0.4f},
                                           Placement{"half way", 7.0f, 1.0f, 0.2f},
                                           Placement{"at max distance", 12.0f, 1.0f, 0.0f},
                                           Placement{"beyond max distance", 30.0f, 1.0f, 0.0f},
                                           Placement{"flat sound far away", 30.0f, 0.0f, 0.4f},
                                           Placement{"half placed, far away", 30.0f, 0.5f, 0.2f},
                                           Placement{"half placed, half way", 7.0f, 0.5f, 0.3f}));

TEST(AudioSource, MutedOrUnheardSourcesPlayOnSilently) {
  EngineTest test;
  AudioSource& music = Source("Music", 5.0);
  music.Play();
  test.engine->Step();
  EXPECT_EQ(music.MainVoice()->gain, 0.0f) << "no listener: nothing is heard";

  Listener();
  // The gain is worked out afresh while the voice plays, so a new listener, mute or volume shows
  // after one step without another Play.
  test.engine->Step();
  EXPECT_EQ(music.MainVoice()->gain, 1.0f);
  music.mute = true;
  test.engine->Step();
  EXPECT_EQ(music.MainVoice()->gain, 0.0f);
  // All three steps count, the unheard and the muted one included.
  EXPECT_NEAR(music.CurrentTime(), 3 * kFrame, 1e-9);

  music.mute = false;
  AudioListener::SetVolume(0.0f); // master sound off
  test.engine->Step();
  EXPECT_EQ(music.MainVoice()->gain, 0.0f);
}

TEST(AudioSource, SwitchingOffStopsAndPlayOnStartPlaysAgainWhenBackOn) {
  EngineTest test;
  // Stored under the path the scene names, so loading finds this clip and needs no file.
  test.engine->assets.Put("sounds/wind.wav", AudioClip::Make("wind", 4.0));
  LoadScene(*test.engine, R"({ "objects": [
        { "name": "Environment", "children": [
          { "name": "Wind", "components": [ { "type": "AudioSource", "clip": "sounds/wind.wav",
              "loop": true, "playOnStart": true, "volume": 0.5, "spatialBlend": 1 } ] } ] },
        { "name": "Radio", "components": [ { "type": "AudioSource", "clip": "sounds/wind.wav" } ] } ] })",
            "Base", 5, "scenes/base.json");
  GameObject& environment = *FindByExactName("Environment");
  AudioSource& wind = *FindByPath("/Environment/Wind")->GetComponent<AudioSource>();
  AudioSource& radio = *FindByExactName("Radio")->GetComponent<AudioSource>();
  // No step has run yet: playOnStart must take effect while the scene is being loaded.
  EXPECT_TRUE(wind.IsPlaying());
  EXPECT_FALSE(radio.IsPlaying()) << "plays only when asked";
  test.Step(30);

  // The parent is switched off, not the source's own object; the change has to reach components
  // further down.
  environment.SetActive(false); // the pause menu hides the environment
  EXPECT_FALSE(wind.IsPlaying());
  EXPECT_EQ(wind.MainVoice(), nullptr);
  LogCapture log;
  wind.Play();
  EXPECT_FALSE(wind.IsPlaying()) << "a source that is off does not play";
  EXPECT_TRUE(log.Contains("switched off"));

  environment.SetActive(true);
  EXPECT_TRUE(wind.IsPlaying());
  // Back at the start, not at the 30 frames reached before: switching off drops the voice and
  // playOnStart makes a new one.
  EXPECT_EQ(wind.CurrentTime(), 0.0);
}

TEST(AudioSource, SceneDataCallsPlayAndStop) {
  EngineTest test;
  test.engine->assets.Put("sounds/click.wav", AudioClip::Make("click", 0.2));
  // The scene names its target by object path and its method by a string, so Play and Stop must
  // stay callable under exactly these names.
  LoadScene(*test.engine, R"({ "objects": [
        { "name": "Sound", "components": [ { "type": "AudioSource", "clip": "sounds/click.wav" } ] },
        { "name": "Button", "components": [ { "type": "Probe",
            "onPoke": [ { "target": "/Sound", "call": "Play" } ] } ] },
        { "name": "Quiet", "components": [ { "type": "Probe",
            "onPoke": [ { "target": "/Sound", "call": "Stop" } ] } ] } ] })",
            "Menu", 3, "scenes/menu.json");
  AudioSource& sound = *FindByExactName("Sound")->GetComponent<AudioSource>();
  FindByExactName("Button")->GetComponent<Probe>()->onPoke.Invoke();
  EXPECT_TRUE(sound.IsPlaying());
  FindByExactName("Quiet")->GetComponent<Probe>()->onPoke.Invoke();
  EXPECT_FALSE(sound.IsPlaying());
}

TEST(AudioSource, DestroyedSourceFallsSilentAtOnce) {
  EngineTest test;
  Listener();
  AudioSource& gun = Source("Gun", 2.0);
  gun.Play();
  test.engine->Step();
  ASSERT_EQ(AudioEngine::Get().Voices().size(), 1u);
  Probe& killer = CreateObject("Killer").AddComponent<Probe>();
  // The source goes in the middle of a frame. Both engine lists must be clear of it when that same
  // step returns, or they would point at an object that is gone.
  killer.onUpdate = [&](Probe&) { Destroy(FindByExactName("Gun")); };
  test.engine->Step();
  EXPECT_TRUE(AudioEngine::Get().Voices().empty());
  EXPECT_TRUE(AudioEngine::Get().Sources().empty());
}

TEST(AudioListener, FirstListenerOnHearsAndTheVolumeOutlivesTheScene) {
  EngineTest test;
  // Has to exist before the second listener is made, since that is what writes the warning.
  LogCapture log;
  AudioListener& first = Listener(glm::vec3(0, 0, 0));
  AudioListener& second = Listener(glm::vec3(0, 0, 100));
  EXPECT_TRUE(log.Contains("more than one audio listener"));
  EXPECT_EQ(AudioEngine::Get().ActiveListener(), &first);
  // Switching off the active listener passes hearing to the next one that is on, with no step
  // between.
  first.SetEnabled(false);
  EXPECT_EQ(AudioEngine::Get().ActiveListener(), &second);

  AudioListener::SetVolume(1.5f);
  EXPECT_EQ(AudioListener::Volume(), 1.0f);
  AudioListener::SetVolume(0.35f);
  AudioListener::SetPaused(true);
  // Replacing the scene takes both listeners with it, yet volume and pause stay as set because
  // they do not belong to a listener object.
  test.engine->ReplaceActiveScene("Next", 1, {});
  EXPECT_EQ(AudioEngine::Get().ActiveListener(), nullptr);
  EXPECT_FLOAT_EQ(AudioListener::Volume(), 0.35f);
  EXPECT_TRUE(AudioListener::IsPaused());
}

} // namespace
} // namespace enginetest
