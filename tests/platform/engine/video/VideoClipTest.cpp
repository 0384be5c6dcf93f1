/*
 * Loads video clips from small JSON files held in memory and checks the frames, length and sound
 * tracks that result. One test follows a valid file across the borders between its runs of frames.
 * The table after it feeds in files with one fault each and expects a LoadError whose text names
 * the file and, where there is one, the field.
 */
#include "platform/engine/EngineTestSupport.h"

#include "platform/engine/LoadError.h"
#include "platform/engine/video/VideoClip.h"

#include <gtest/gtest.h>

namespace enginetest {
namespace {

TEST(VideoClip, RunsOfColoursAndImagesMakeTheFrames) {
  EngineTest test(Files{{"videos/intro.json", R"({ "frameRate": 25, "width": 32, "height": 18,
      "frames": [ { "count": 25, "color": "#000000" }, { "count": 50, "image": "textures/title.png" },
                  { "color": [1, 1, 1] } ],
      "audioTracks": [ "sounds/intro.wav" ] })"}});
  // The file refers to this texture and the sound by path, so both are put in place before the
  // clip is loaded.
  test.engine->assets.Put("textures/title.png", Texture::Solid("title", 4, 4, Color(0, 1, 0)));
  // 3.04 seconds is the length of the pictures as well: 76 frames at 25 a second.
  test.engine->assets.Put("sounds/intro.wav", AudioClip::Make("intro", 3.04));

  std::shared_ptr<VideoClip> clip = test.engine->assets.Load<VideoClip>("videos/intro.json");
  EXPECT_EQ(clip->Name(), "intro");
  // 25 black + 50 title + 1 white. The last run gives no count and so stands for a single frame.
  EXPECT_EQ(clip->FrameCount(), 76);
  EXPECT_DOUBLE_EQ(clip->Length(), 76.0 / 25.0);
  // Frames count from 0: black fills 0 to 24, the title 25 to 74, and white is 75. The checks sit
  // on both sides of each border, where an off-by-one would show.
  EXPECT_EQ(clip->Frame(24)->PixelAt(0, 0), Color::Black());
  // Plain colour frames take their size from the width and height in the file.
  EXPECT_EQ(clip->Frame(24)->Width(), 32);
  EXPECT_EQ(clip->Frame(25)->Name(), "title");
  EXPECT_EQ(clip->Frame(74)->Name(), "title");
  EXPECT_EQ(clip->Frame(75)->PixelAt(0, 0), Color::White());
  EXPECT_EQ(clip->Frame(500)->PixelAt(0, 0), Color::White()) << "held to the last frame";
  ASSERT_EQ(clip->AudioTracks().size(), 1u);
  EXPECT_EQ(clip->AudioTracks()[0]->Name(), "intro");
}

// `message` is a part that the error text must contain, not the whole of it.
struct BadVideo {
  const char* what;
  const char* text;
  const char* message;
};

class VideoClipRefusal : public ::testing::TestWithParam<BadVideo> {};

TEST_P(VideoClipRefusal, IsRefusedNamingTheFileAndField) {
  const BadVideo& b = GetParam();
  EngineTest test(Files{{"videos/bad.json", b.text}});
  try {
    test.engine->assets.Load<VideoClip>("videos/bad.json");
    // FAIL records the failure and returns from the test. An exception of another type is not
    // caught below, and GoogleTest reports it as a failure too.
    FAIL() << b.what << ": was not refused";
  } catch (const LoadError& e) {
    EXPECT_NE(std::string(e.what()).find(b.message), std::string::npos) << b.what << ": " << e.what();
  }
}

// Field paths count from 0, so `frames[1].count` is the second run. The cases with a run of `{}`
// expect the complaint to be about the other field, so an empty run has to be accepted by itself.
// The files for the missing image and sound are never put into the assets, which is what makes
// them unreadable.
INSTANTIATE_TEST_SUITE_P(
    Files, VideoClipRefusal,
    ::testing::Values(BadVideo{"not JSON", R"({ "frameRate": )", "videos/bad.json: not valid JSON"},
                      BadVideo{"no frame rate", R"({ "frames": [ { "count": 1 } ] })",
                               "videos/bad.json: a video file needs a frameRate"},
                      BadVideo{"zero frame rate", R"({ "frameRate": 0, "frames": [ { "count": 1 } ] })",
                               "videos/bad.json, field frameRate: should be above 0"},
                      BadVideo{"no frames", R"({ "frameRate": 30, "frames": [] })",
                               "videos/bad.json: a video file needs at least one run of frames"},
                      BadVideo{"empty run", R"({ "frameRate": 30, "frames": [ { "count": 4 }, { "count": 0 } ] })",
                               "videos/bad.json, field frames[1].count: should be 1 or more"},
                      BadVideo{"bad colour", R"({ "frameRate": 30, "frames": [ { "color": "red" } ] })",
                               "videos/bad.json, field frames[0].color: should be a colour"},
                      BadVideo{"unknown key in a run", R"({ "frameRate": 30, "frames": [ { "colour": [1, 0, 0] } ] })",
                               "videos/bad.json, field frames[0].colour: unknown field"},
                      BadVideo{"missing image",
                               R"({ "frameRate": 30, "frames": [ { "image": "textures/none.png" } ] })",
                               "videos/bad.json, field frames[0].image: cannot read the image"},
                      BadVideo{"missing sound track",
                               R"({ "frameRate": 30, "frames": [ {} ], "audioTracks": [ "sounds/x.wav" ] })",
                               "videos/bad.json, field audioTracks[0]: cannot read the sound"},
                      BadVideo{"unknown key", R"({ "frameRate": 30, "frames": [ {} ], "fps": 30 })",
                               "videos/bad.json, field fps: unknown key in a video file"}));

} // namespace
} // namespace enginetest
