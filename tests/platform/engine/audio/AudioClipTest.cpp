/*
 * Checks that an audio clip takes its name, length, channels and rate from a sound file on disk,
 * and that input which cannot be a clip ends in an error. WriteSound makes real files with
 * libsndfile under the content root of an EngineTest, so the engine test has to exist before the
 * file is written, and the file before anything loads it. Clips are then reached either straight
 * from the asset store or through the clip field of an AudioSource in scene JSON. The last test
 * makes clips in memory, with no file behind them.
 */
#include "platform/engine/EngineTestSupport.h"

#include "platform/engine/LoadError.h"
#include "platform/engine/SceneLoader.h"
#include "platform/engine/audio/AudioClip.h"
#include "platform/engine/audio/AudioSource.h"

#include <gtest/gtest.h>
#include <sndfile.h>
#include <vector>

namespace enginetest {
namespace {

// Writes `frames` frames of a quiet tone into a sound file of the given format.
void WriteSound(const std::filesystem::path& file, int format, int channels, int sampleRate, sf_count_t frames) {
  std::filesystem::create_directories(file.parent_path());
  SF_INFO info{};
  info.channels = channels;
  info.samplerate = sampleRate;
  info.format = format;
  SNDFILE* sound = sf_open(file.c_str(), SFM_WRITE, &info);
  // A fatal assertion only leaves this helper: the calling test still goes on to its load.
  ASSERT_NE(sound, nullptr) << sf_strerror(nullptr);
  std::vector<float> samples(static_cast<std::size_t>(frames * channels));
  for (std::size_t i = 0; i < samples.size(); ++i) {
    // Samples are interleaved, so dividing by the channel count gives the frame and both sides of
    // a stereo frame match. The ramp climbs from 0 to 0.245 over 50 frames, then starts again.
    samples[i] = 0.25f * static_cast<float>((i / channels) % 50) / 50.0f;
  }
  // Not fatal, so that the file is still closed after a short write.
  EXPECT_EQ(sf_writef_float(sound, samples.data(), frames), frames);
  sf_close(sound);
}

struct SoundFile {
  const char* path;
  int format;
  int channels;
  int sampleRate;
  sf_count_t frames;
  // Frames divided by the sample rate, whatever the channel count: 72000 / 48000 = 1.5.
  double seconds;
};

class AudioClipHeader : public ::testing::TestWithParam<SoundFile> {};

TEST_P(AudioClipHeader, LengthChannelsAndRateComeFromTheFile) {
  const SoundFile& s = GetParam();
  EngineTest test;
  const std::filesystem::path file = test.content.Root() / s.path;
  WriteSound(file, s.format, s.channels, s.sampleRate, s.frames);

  std::shared_ptr<AudioClip> clip = test.engine->assets.Load<AudioClip>(s.path);
  EXPECT_EQ(clip->Name(), std::filesystem::path(s.path).stem().string());
  EXPECT_NEAR(clip->Length(), s.seconds, 1e-9);
  EXPECT_EQ(clip->Channels(), s.channels);
  EXPECT_EQ(clip->SampleRate(), s.sampleRate);
  EXPECT_EQ(clip->File(), file) << "the window decodes the file itself";
}

INSTANTIATE_TEST_SUITE_P(
    Formats, AudioClipHeader,
    ::testing::Values(SoundFile{"sounds/Beep.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 22050, 11025, 0.5},
                      SoundFile{"voices/Operator_3.wav", SF_FORMAT_WAV | SF_FORMAT_FLOAT, 2, 48000, 72000, 1.5},
                      SoundFile{"music/Theme.flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_16, 2, 44100, 88200, 2.0},
                      SoundFile{"sounds/Wind.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, 1, 44100, 22050, 0.5},
                      SoundFile{"sounds/Empty.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 8000, 0, 0.0}));

TEST(AudioClip, SceneFieldNamesTheSoundFile) {
  EngineTest test;
  WriteSound(test.content.Root() / "sounds/Click.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 16000, 4000);
  auto roots = BuildScene(*test.engine, R"({ "objects": [ { "name": "UI",
                     "components": [ { "type": "AudioSource", "clip": "sounds/Click.wav", "volume": 0.5 } ] } ] })",
                          "scenes/menu.json");
  AudioSource* source = roots.at(0)->GetComponent<AudioSource>();
  ASSERT_NE(source, nullptr);
  EXPECT_EQ(source->clip.Path(), "sounds/Click.wav");
  EXPECT_NEAR(source->clip->Length(), 0.25, 1e-9);
}

TEST(AudioClip, FileThatIsNoSoundIsRefusedWithTheField) {
  EngineTest test(Files{{"sounds/Notes.wav", "this is text, not a sound"}});
  // One file has the right extension but holds text, one does not exist, and one path climbs out
  // of the content root.
  for (const char* path : {"sounds/Notes.wav", "sounds/Missing.wav", "../outside.wav"}) {
    const std::string scene = std::string(R"({ "objects": [ { "name": "Radio",
        "components": [ { "type": "AudioSource", "clip": ")") +
                              path + R"(" } ] } ] })";
    try {
      BuildScene(*test.engine, scene, "scenes/base.json");
      ADD_FAILURE() << path << " was not refused";
    } catch (const LoadError& e) {
      // Only the start of the message is fixed: scene file, object path, component and field. The
      // reason after the colon may differ for each path.
      EXPECT_NE(std::string(e.what()).find("scenes/base.json, object /Radio, field AudioSource.clip: "),
                std::string::npos)
          << e.what();
    }
  }
}

TEST(AudioClip, MadeClipsRefuseImpossibleLengths) {
  EXPECT_EQ(AudioClip::Make("Silence", 0.0)->Length(), 0.0);
  EXPECT_TRUE(AudioClip::Make("Cue", 1.25)->File().empty());
  EXPECT_THROW(AudioClip::Make("Backwards", -1.0), std::invalid_argument);
  EXPECT_THROW(AudioClip::Make("Forever", std::numeric_limits<double>::infinity()), std::invalid_argument);
}

} // namespace
} // namespace enginetest
