// The subtitle and caption options as the player stores them: the speaker prefix, the
// stored values brought into range, the subtitle box restyled from them, where a shot out
// of view is said to come from, and the captions a scene shows for the sounds it hears.
#include "game/frontend/SoundCaptions.h"
#include "game/frontend/SubtitleBoxStyle.h"
#include "game/frontend/SubtitleSettings.h"
#include "platform/engine/Log.h"
#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/engine/audio/AudioClip.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/UiRect.h"
#include "support/SceneText.h"
#include "support/TestEngine.h"
#include "support/TestPrefs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using testsupport::ComponentAt;
using testsupport::ObjectAt;

// Marks a setting the test leaves unwritten. It must stay apart from the values the rows do store,
// which include negative ones such as -1 and -20.
constexpr int kNeverSet = -1000;

// One row of stored values and what reading them must give: the first three fields go into the
// preferences, the rest are expected back. The names value is stored as an int but read as a bool,
// so a 5 there is out of range and not simply true.
struct Stored {
  int size, background, names;
  int readSize, readBackground;
  bool readNames;
  int warnings; // log lines saying a value was out of range
};

class SubtitleSettingsRead : public ::testing::TestWithParam<Stored> {};

TEST_P(SubtitleSettingsRead, TakesStoredValuesInRangeAndTheDefaultForOthers) {
  testsupport::TestPrefs prefs;
  const Stored& c = GetParam();
  // Only the size is looked at, so a row stores all three values or none; a row with kNeverSet for
  // just one of the others would write -1000 as a real value.
  if (c.size != kNeverSet) {
    prefs->SetInt("SubtitleSize", c.size);
    prefs->SetInt("SubtitleBackground", c.background);
    prefs->SetInt("SpeakerNames", c.names);
  }
  engine::LogCapture log;
  const game::SubtitleSettings s = game::SubtitleSettings::Read(*prefs);
  EXPECT_EQ(s.size, c.readSize);
  EXPECT_EQ(s.background, c.readBackground);
  EXPECT_EQ(s.speakerNames, c.readNames);
  // No row stores the captions setting, so this checks its default: off.
  EXPECT_FALSE(s.captions);
  EXPECT_EQ(log.Count("is not one of"), static_cast<std::size_t>(c.warnings)) << log.Joined();
  // Without this the second count would still include the warnings of the first read. The false
  // passed next asks for the same values without the log lines.
  log.Clear();
  game::SubtitleSettings::Read(*prefs, false);
  EXPECT_EQ(log.Count("is not one of"), 0u) << "a quiet read";
}

// Never set: medium on the usual 80%, the look the subtitles always had; a value out of
// range is not pulled to the nearest end (7 is not large) but read as the default.
INSTANTIATE_TEST_SUITE_P(Values, SubtitleSettingsRead,
                         ::testing::Values(Stored{kNeverSet, kNeverSet, kNeverSet, 1, 80, false, 0},
                                           Stored{0, 0, 0, 0, 0, false, 0}, Stored{2, 100, 1, 2, 100, true, 0},
                                           Stored{7, 50, 0, 1, 50, false, 1}, Stored{-1, 250, 1, 1, 80, true, 2},
                                           Stored{1, -20, 5, 1, 80, false, 2}));

// Only the size is stored, so the line must come from the 7. It has to give the value read in its
// place, 1, as well as the range.
TEST(SubtitleSettingsRead, TheLogNamesTheKeyTheValueAndWhatItIsReadAs) {
  testsupport::TestPrefs prefs;
  prefs->SetInt("SubtitleSize", 7);
  engine::LogCapture log;
  game::SubtitleSettings::Read(*prefs);
  EXPECT_TRUE(log.Contains("SubtitleSize 7 is not one of 0 to 2: read as 1")) << log.Joined();
}

// The clip's name is the only hint of who speaks; the text is the same in each row, so a row
// differs just in the clip, the option and the expected prefix.
struct Spoken {
  const char* clip;
  bool names;
  const char* shown;
};

class SpeakerPrefix : public ::testing::TestWithParam<Spoken> {};

TEST_P(SpeakerPrefix, NamesTheSpeakerOnlyWhenOnAndKnown) {
  game::SubtitleSettings s;
  s.speakerNames = GetParam().names;
  EXPECT_EQ(s.Spoken("Copy. Crossing now.", GetParam().clip), GetParam().shown);
}

// The clips base7_operator_2 and Operator_3 both give Control, so neither the prefix of the name
// nor its capital letter may matter. A clip that names no known speaker, like opening_feed, is
// shown without a prefix even with the option on.
INSTANTIATE_TEST_SUITE_P(Clips, SpeakerPrefix,
                         ::testing::Values(Spoken{"base7_operator_2", true, "Control: Copy. Crossing now."},
                                           Spoken{"base7_seeker_1", true, "Seeker: Copy. Crossing now."},
                                           Spoken{"Operator_3", true, "Control: Copy. Crossing now."},
                                           Spoken{"base7_operator_2", false, "Copy. Crossing now."},
                                           Spoken{"opening_feed", true, "Copy. Crossing now."}));

struct Shot {
  glm::vec3 at;      // the shot
  glm::vec3 forward; // the camera at the origin, facing this way
  glm::vec3 right;
  const char* side; // "" while in view
};

class ShotSide : public ::testing::TestWithParam<Shot> {};

// The function returns an optional; no value means there is nothing to tell, and it is turned into
// "" here to match the rows.
TEST_P(ShotSide, IsToldRelativeToTheCamera) {
  const Shot& c = GetParam();
  const auto side = game::SoundCaptions::OutOfViewSide(c.at, glm::vec3(0), c.forward, c.right, 40.0f);
  EXPECT_EQ(side.value_or(""), c.side);
}

constexpr glm::vec3 kZ{0, 0, 1};
constexpr glm::vec3 kX{1, 0, 0};
constexpr glm::vec3 kMinusZ{0, 0, -1};

// The angle is taken from the camera's forward: {-8, 0, 10} is about 39 degrees off and still in
// view, while {10, 0, 1} is about 84 degrees off and to the right. A shot behind the camera keeps
// its side when it is mostly sideways, as {10, 0, -5} does; {1, 0, -10} is nearly straight back
// and is told as behind.
INSTANTIATE_TEST_SUITE_P(Positions, ShotSide,
                         ::testing::Values(Shot{{0, 0, 10}, kZ, kX, ""}, Shot{{5, 3, 10}, kZ, kX, ""},
                                           Shot{{-8, 0, 10}, kZ, kX, ""}, Shot{{10, 0, 1}, kZ, kX, "right"},
                                           Shot{{-10, 0, 1}, kZ, kX, "left"}, Shot{{10, 0, -5}, kZ, kX, "right"},
                                           Shot{{-10, 0, -5}, kZ, kX, "left"}, Shot{{1, 0, -10}, kZ, kX, "behind"},
                                           Shot{{-1, 0, -10}, kZ, kX, "behind"},
                                           // Turned to face +x, +z is on the left and -z on the right.
                                           Shot{{0, 0, 10}, kX, kMinusZ, "left"},
                                           Shot{{0, 0, -10}, kX, kMinusZ, "right"},
                                           // A camera tilted down still tells the side on the ground.
                                           Shot{{10, 0, 1}, glm::normalize(glm::vec3(0, -0.9f, 0.3f)), kX, "right"},
                                           // Right overhead: no direction to tell.
                                           Shot{{0, 20, 0}, kZ, kX, ""}));

// The camera stands at x = 20. The first shot is straight ahead of it, though it would be off to
// the right of the origin; the second is straight ahead of the origin but 20 to the camera's left.
// The "?" tells a missing value from an empty string.
TEST(ShotSide, IsMeasuredFromTheCamera) {
  EXPECT_EQ(game::SoundCaptions::OutOfViewSide({20, 0, 10}, {20, 0, 0}, kZ, kX, 40.0f).value_or("?"), "?");
  EXPECT_EQ(game::SoundCaptions::OutOfViewSide({0, 0, 10}, {20, 0, 0}, kZ, kX, 40.0f).value_or("?"), "left");
}

// The wording depends on the side: left takes "from the", behind takes only "from", and an empty
// side leaves out the whole phrase.
TEST(CaptionText, SaysWhereFromOnlyWhenThereIsASide) {
  EXPECT_EQ(game::SoundCaptions::CaptionText("Enemy alert", ""), "[Enemy alert]");
  EXPECT_EQ(game::SoundCaptions::CaptionText("Gunfire", "left"), "[Gunfire from the left]");
  EXPECT_EQ(game::SoundCaptions::CaptionText("Sniper fire", "behind"), "[Sniper fire from behind]");
}

// A subtitle box as the gameplay scene authors it: 86 high, 80% background, 23-point line,
// an accent stripe at 0.9; it moves up with the larger steps.
const char* kBox = R"({ "objects": [
  { "name": "Canvas", "components": [ { "type": "Canvas" } ], "children": [
    { "name": "Box", "active": false,
      "components": [ { "type": "UiRect", "size": [660, 86], "anchoredPosition": [0, 61] },
                      { "type": "Image", "color": [0.05, 0.07, 0.05, 0.8] },
                      { "type": "SubtitleBoxStyle", "line": "/Canvas/Box/Line", "accent": "/Canvas/Box/Accent",
                        "boxPositions": [50, 61, 80] } ],
      "children": [
        { "name": "Accent", "components": [ { "type": "UiRect" }, { "type": "Image", "color": [1, 1, 0, 0.9] } ] },
        { "name": "Line", "components": [ { "type": "UiRect", "anchor": "stretch" }, { "type": "Text", "fontSize": 23 } ] }
      ] } ] } ] })";

// The stored size and background, then the look they must give. Each may be left unstored on its
// own, unlike in the settings rows above.
struct Look {
  int size, background; // kNeverSet: not stored
  int fontSize;
  float height, position, alpha, accent;
  bool shadow;
};

class SubtitleLook : public ::testing::TestWithParam<Look> {};

// The box is authored inactive, so loading the scene does not style it yet. The preferences are
// written first and the box is activated after that, which is the moment the style reads them.
TEST_P(SubtitleLook, FollowsTheStoredSettingsEachTimeTheBoxComesUp) {
  const Look& c = GetParam();
  testsupport::TestPrefs prefs;
  testsupport::TestEngine test;
  testsupport::LoadScene(*test.engine, kBox);
  if (c.size != kNeverSet) {
    prefs->SetInt("SubtitleSize", c.size);
  }
  if (c.background != kNeverSet) {
    prefs->SetInt("SubtitleBackground", c.background);
  }
  // No frame is stepped after this, so the style must be in place as soon as the box is active,
  // before it could be drawn in the old look.
  ObjectAt("/Canvas/Box").SetActive(true);
  const auto& line = ComponentAt<engine::Text>("/Canvas/Box/Line");
  EXPECT_EQ(line.fontSize, c.fontSize);
  EXPECT_FLOAT_EQ(ComponentAt<engine::UiRect>("/Canvas/Box").size.y, c.height);
  EXPECT_FLOAT_EQ(ComponentAt<engine::UiRect>("/Canvas/Box").anchoredPosition.y, c.position);
  EXPECT_FLOAT_EQ(ComponentAt<engine::Image>("/Canvas/Box").color.a, c.alpha);
  EXPECT_FLOAT_EQ(ComponentAt<engine::Image>("/Canvas/Box/Accent").color.a, c.accent);
  EXPECT_FLOAT_EQ(ComponentAt<engine::Image>("/Canvas/Box").color.r, 0.05f) << "the colour stays";
  EXPECT_EQ(line.HasShadow(), c.shadow);

  // Put back to the usual look, the box shows it the next time it comes up.
  prefs->SetInt("SubtitleSize", 1);
  prefs->SetInt("SubtitleBackground", 80);
  ObjectAt("/Canvas/Box").SetActive(false);
  // Settings are picked up when the box becomes active, so it has to be switched off and on again
  // for the new values to show.
  ObjectAt("/Canvas/Box").SetActive(true);
  EXPECT_EQ(line.fontSize, 23);
  EXPECT_FLOAT_EQ(ComponentAt<engine::UiRect>("/Canvas/Box").size.y, 86.0f);
  // In the row with background 0 the stripe had gone down to 0. It can return to 0.9 only if its
  // alpha is worked out from the authored one; scaling the current alpha would leave it at 0.
  EXPECT_FLOAT_EQ(ComponentAt<engine::Image>("/Canvas/Box/Accent").color.a, 0.9f);
  EXPECT_FALSE(line.HasShadow());
}

// The size picks an entry of boxPositions: 0 gives 50, 1 gives 61, 2 gives 80. The stripe fades in
// step with the background below the usual 80: at 40 it is 0.9 * 40 / 80 = 0.45, while at 100 it
// stays at 0.9. The text gets a shadow at 40 and at 0, where the box behind it is faint or gone.
// Stored values out of range, 9 and 300, give the usual look.
INSTANTIATE_TEST_SUITE_P(Steps, SubtitleLook,
                         ::testing::Values(Look{kNeverSet, kNeverSet, 23, 86.0f, 61.0f, 0.8f, 0.9f, false},
                                           Look{0, kNeverSet, 18, 68.0f, 50.0f, 0.8f, 0.9f, false},
                                           Look{2, kNeverSet, 30, 112.0f, 80.0f, 0.8f, 0.9f, false},
                                           Look{kNeverSet, 100, 23, 86.0f, 61.0f, 1.0f, 0.9f, false},
                                           Look{kNeverSet, 40, 23, 86.0f, 61.0f, 0.4f, 0.45f, true},
                                           Look{kNeverSet, 0, 23, 86.0f, 61.0f, 0.0f, 0.0f, true},
                                           Look{9, 300, 23, 86.0f, 61.0f, 0.8f, 0.9f, false}));

// A main camera at the origin facing +z; speakers ahead, on the left placed in the world,
// on the left heard the same everywhere; the captions with an alert and a directional shot.
const char* kHeard = R"({ "objects": [
  { "name": "Camera", "tag": "MainCamera", "components": [ { "type": "Camera" } ] },
  { "name": "Ahead", "transform": { "position": [0, 0, 10] },
    "components": [ { "type": "AudioSource", "spatialBlend": 1 } ] },
  { "name": "Left", "transform": { "position": [-10, 0, 1] },
    "components": [ { "type": "AudioSource", "spatialBlend": 1 } ] },
  { "name": "Flat", "transform": { "position": [-10, 0, 1] }, "components": [ { "type": "AudioSource" } ] },
  { "name": "Canvas", "components": [ { "type": "Canvas" } ], "children": [
    { "name": "Captions",
      "components": [ { "type": "SoundCaptions", "captionBox": "/Canvas/Captions/Box",
                        "captionLine": "/Canvas/Captions/Box/Line", "showFor": 2,
                        "sounds": [ { "clip": "alert_1", "text": "Enemy alert" },
                                    { "clip": "shot_rifle", "text": "Gunfire", "directional": true } ] } ],
      "children": [ { "name": "Box", "children": [ { "name": "Line", "components": [ { "type": "Text" } ] } ] } ] } ] } ] })";

// One sound played by one speaker of the scene, and the caption it must bring up, if any.
struct Heard {
  const char* what;
  int captions; // kNeverSet: not stored
  const char* source;
  const char* clip;
  bool destroyed;    // the source is destroyed as soon as it has played
  const char* shown; // "" when no caption comes up
};

// GoogleTest finds this by the argument's type and uses it to print the parameter, so a failing
// row is shown by its name.
void PrintTo(const Heard& c, std::ostream* out) {
  *out << c.what;
}

// Members are built in this order and destroyed in reverse, so the preferences are there before
// the engine starts and outlive it.
class CaptionsHeard : public ::testing::TestWithParam<Heard> {
protected:
  testsupport::TestPrefs prefs;
  testsupport::TestEngine test;
};

TEST_P(CaptionsHeard, CaptionTheSoundsThatCarryMeaning) {
  const Heard& c = GetParam();
  if (c.captions != kNeverSet) {
    prefs->SetInt("Captions", c.captions);
  }
  testsupport::LoadScene(*test.engine, kHeard);
  // One frame runs before the sound is played, so the captions are up and listening and the box is
  // known to be hidden.
  test.Step();
  ASSERT_FALSE(ObjectAt("/Canvas/Captions/Box").ActiveSelf()) << "hidden until a sound is captioned";

  auto& source = ComponentAt<engine::AudioSource>(c.source);
  // The captions are matched by the clip's name, so a clip made on the spot is enough and no audio
  // file is needed.
  source.PlayOneShot(engine::AudioClip::Make(c.clip, 0.5));
  // The source is marked for destruction before the next frame, yet the caption must still say
  // where the shot came from.
  if (c.destroyed) {
    engine::Destroy(&source.Owner());
  }
  test.Step();
  const std::string shown(c.shown);
  EXPECT_EQ(ObjectAt("/Canvas/Captions/Box").ActiveSelf(), !shown.empty());
  if (!shown.empty()) {
    EXPECT_EQ(ComponentAt<engine::Text>("/Canvas/Captions/Box/Line").text, shown);
  }
}

// Flat stands in the same place as Left and differs only in having no spatialBlend set, so the
// direction must not be told from position alone. The shot ahead has no caption because it is in
// view, whereas the alert ahead has one: it is not marked directional.
INSTANTIATE_TEST_SUITE_P(
    Sounds, CaptionsHeard,
    ::testing::Values(Heard{"AlertWithCaptionsOn", 1, "/Ahead", "alert_1", false, "[Enemy alert]"},
                      Heard{"AlertWithCaptionsOff", 0, "/Ahead", "alert_1", false, ""},
                      Heard{"AlertWithCaptionsNeverSet", kNeverSet, "/Ahead", "alert_1", false, ""},
                      Heard{"ShotInView", 1, "/Ahead", "shot_rifle", false, ""},
                      Heard{"ShotOutOfView", 1, "/Left", "shot_rifle", false, "[Gunfire from the left]"},
                      Heard{"ShooterGoneAtOnce", 1, "/Left", "shot_rifle", true, "[Gunfire from the left]"},
                      Heard{"ShotNotPlacedInTheWorld", 1, "/Flat", "shot_rifle", false, ""},
                      Heard{"SoundNotListed", 1, "/Left", "hit_1", false, ""}));

// Each caption counts its own two seconds. The alert starts at 0 and the shot at about 1.0. At
// about 2.1 only the shot is left, at about 2.8 it is still up, and at about 3.1 it is gone and
// the box hides.
TEST_F(CaptionsHeard, StackForTheirOwnTimeTheLatestAtTheBottom) {
  prefs->SetInt("Captions", 1);
  testsupport::LoadScene(*test.engine, kHeard);
  test.Step();
  auto& captions = ComponentAt<game::SoundCaptions>("/Canvas/Captions");
  const auto& line = ComponentAt<engine::Text>("/Canvas/Captions/Box/Line");
  ComponentAt<engine::AudioSource>("/Ahead").PlayOneShot(engine::AudioClip::Make("alert_1", 0.5));
  test.Seconds(1.0);
  ComponentAt<engine::AudioSource>("/Left").PlayOneShot(engine::AudioClip::Make("shot_rifle", 0.2));
  test.Step();
  EXPECT_EQ(line.text, "[Enemy alert]\n[Gunfire from the left]") << "the new one does not replace the old";
  test.Seconds(1.1);
  EXPECT_EQ(captions.Shown(), std::vector<std::string>{"[Gunfire from the left]"}) << "the alert's two seconds are up";
  EXPECT_EQ(line.text, "[Gunfire from the left]");
  test.Seconds(0.7);
  EXPECT_TRUE(ObjectAt("/Canvas/Captions/Box").ActiveSelf()) << "two seconds from the shot";
  test.Seconds(0.3);
  EXPECT_FALSE(ObjectAt("/Canvas/Captions/Box").ActiveSelf());
}

TEST_F(CaptionsHeard, ASoundAgainMovesItsLineDownAndTheOldestGivesWay) {
  prefs->SetInt("Captions", 1);
  testsupport::LoadScene(*test.engine, kHeard);
  test.Step();
  auto& captions = ComponentAt<game::SoundCaptions>("/Canvas/Captions");
  // Lowered so that a third line already forces one out.
  captions.maxShown = 2;
  auto& ahead = ComponentAt<engine::AudioSource>("/Ahead");
  auto& left = ComponentAt<engine::AudioSource>("/Left");
  ahead.PlayOneShot(engine::AudioClip::Make("alert_1", 0.5));
  test.Step();
  left.PlayOneShot(engine::AudioClip::Make("shot_rifle", 0.2));
  test.Step();
  // The alert's line is already shown, so it moves to the bottom and no second copy is added. The
  // order goes from alert, shot to shot, alert.
  ahead.PlayOneShot(engine::AudioClip::Make("alert_1", 0.5));
  test.Step();
  EXPECT_EQ(captions.Shown(), (std::vector<std::string>{"[Gunfire from the left]", "[Enemy alert]"}));
  // The same clip from the other side gives a different text, so it counts as a new line. With two
  // already shown, the oldest, the one from the left, is dropped.
  ObjectAt("/Left").transform.SetPosition(glm::vec3(10, 0, 1));
  left.PlayOneShot(engine::AudioClip::Make("shot_rifle", 0.2));
  test.Step();
  EXPECT_EQ(captions.Shown(), (std::vector<std::string>{"[Enemy alert]", "[Gunfire from the right]"}));
}

TEST_F(CaptionsHeard, HideWhilePausedAndComeBackForTheTimeTheyHadLeft) {
  prefs->SetInt("Captions", 1);
  testsupport::LoadScene(*test.engine, kHeard);
  test.Step();
  ComponentAt<engine::AudioSource>("/Ahead").PlayOneShot(engine::AudioClip::Make("alert_1", 0.5));
  test.Seconds(1.0);
  // The scale is tiny but not 0, so a check for exactly 0 would not see this as paused. Scaled
  // time stands almost still, which keeps the caption's remaining time.
  engine::Time::SetScale(1e-10); // the pause menu
  test.Step(2);
  EXPECT_FALSE(ObjectAt("/Canvas/Captions/Box").ActiveSelf()) << "nothing over the pause menu";
  test.Step(600); // ten seconds paused
  EXPECT_FALSE(ObjectAt("/Canvas/Captions/Box").ActiveSelf());
  engine::Time::SetScale(1.0);
  test.Step();
  EXPECT_TRUE(ObjectAt("/Canvas/Captions/Box").ActiveSelf()) << "a second of its two was left";
  // About 1.8 of the two seconds are used up here, and the next 0.3 go past the end. Had the pause
  // been counted, the caption would be long gone.
  test.Seconds(0.8);
  EXPECT_TRUE(ObjectAt("/Canvas/Captions/Box").ActiveSelf());
  test.Seconds(0.3);
  EXPECT_FALSE(ObjectAt("/Canvas/Captions/Box").ActiveSelf());
}

TEST_F(CaptionsHeard, HearNothingWhileSwitchedOff) {
  prefs->SetInt("Captions", 1);
  testsupport::LoadScene(*test.engine, kHeard);
  test.Step();
  // Switching off, playing and switching on happen with no frame between them, so the sound must
  // be missed at the moment it is played and not picked up by the next frame.
  ObjectAt("/Canvas/Captions").SetActive(false);
  ComponentAt<engine::AudioSource>("/Ahead").PlayOneShot(engine::AudioClip::Make("alert_1", 0.5));
  ObjectAt("/Canvas/Captions").SetActive(true);
  test.Step();
  EXPECT_FALSE(ObjectAt("/Canvas/Captions/Box").ActiveSelf()) << "a sound from before it came back on";
}

} // namespace
