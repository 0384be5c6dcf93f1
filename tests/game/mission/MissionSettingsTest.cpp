/*
 * Checks how the stored sound settings reach the listener, the music, the effects and the video. A
 * table of cases writes the settings into a mission already loaded and calls ApplySoundSettings
 * itself; a last test leaves that to the mission's start-up and waits for it.
 */
#include "MissionTestSupport.h"

#include "platform/engine/audio/AudioListener.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/video/VideoPlayer.h"

namespace missiontest {
namespace {

// The sounds are switches of 0 or 1 and the volumes percentages, so 80 is expected as 0.8. With
// the master off, the stored 50s are not applied and the other sources keep their authored
// volumes.
struct SoundCase {
  const char* what;
  int masterSound, masterVolume, musicSound, musicVolume, sfxSound, sfxVolume;
  float listener, music, ambience, voice, video;
};

// Authored: music 0.7, ambience 0.6, the manager's own voice source 0.9, video track 1.
const SoundCase kSoundCases[] = {
    {"master sound off silences the listener only", 0, 50, 1, 50, 1, 50, 0.0f, 0.7f, 0.6f, 0.9f, 1.0f},
    {"everything on", 1, 80, 1, 40, 1, 30, 0.8f, 0.4f, 0.3f, 0.3f, 0.4f},
    {"music off mutes the music, not the video", 1, 100, 0, 40, 1, 25, 1.0f, 0.0f, 0.25f, 0.25f, 1.0f},
    {"effects off leave the effects as they were", 1, 50, 1, 60, 0, 30, 0.5f, 0.6f, 0.6f, 0.9f, 0.6f},
};

using MissionSettings = MissionFixture;

class SoundSettings : public MissionFixture, public ::testing::WithParamInterface<SoundCase> {};

TEST_P(SoundSettings, SetTheListenerMusicVideoAndEffects) {
  const SoundCase& c = GetParam();
  StartMission(2);
  // Written after the load and before the cover comes off, so the direct call below is what
  // applies them.
  prefs->SetInt("MasterSound", c.masterSound);
  prefs->SetInt("MasterVolume", c.masterVolume);
  prefs->SetInt("MusicSound", c.musicSound);
  prefs->SetInt("MusicVolume", c.musicVolume);
  prefs->SetInt("SFXSound", c.sfxSound);
  prefs->SetInt("SFXVolume", c.sfxVolume);
  Manager().ApplySoundSettings();

  EXPECT_FLOAT_EQ(engine::AudioListener::Volume(), c.listener) << c.what;
  EXPECT_FLOAT_EQ(Get<engine::AudioSource>("/Music").volume, c.music) << c.what;
  EXPECT_FLOAT_EQ(Get<engine::AudioSource>("/Ambience").volume, c.ambience) << c.what;
  EXPECT_FLOAT_EQ(Get<engine::AudioSource>("/GameManager").volume, c.voice) << c.what;
  EXPECT_FLOAT_EQ(Get<engine::VideoPlayer>("/Video").GetDirectAudioVolume(0), c.video) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Mission, SoundSettings, ::testing::ValuesIn(kSoundCases));

TEST_F(MissionSettings, AreAppliedWhenTheCoverComesOff) {
  prefs->SetInt("MasterSound", 1);
  prefs->SetInt("MasterVolume", 30);
  StartMission(2);
  // The stored 30 has no effect yet; once the cover is off it gives 30 / 100 = 0.3.
  EXPECT_FLOAT_EQ(engine::AudioListener::Volume(), 1.0f);
  Seconds(1.1);
  EXPECT_FLOAT_EQ(engine::AudioListener::Volume(), 0.3f);
}

} // namespace
} // namespace missiontest
