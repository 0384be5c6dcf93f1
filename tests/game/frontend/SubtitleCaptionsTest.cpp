// The subtitle and caption options as the player stores them: the speaker prefix, the
// stored values brought into range, and where a shot out of view is said to come from.
#include "game/frontend/SoundCaptions.h"
#include "game/frontend/SubtitleSettings.h"
#include "support/TestPrefs.h"

#include <gtest/gtest.h>

namespace {

TEST(SubtitleSettings, NeverSetReadsAsTheUsualLook) {
  testsupport::TestPrefs prefs;
  const game::SubtitleSettings s = game::SubtitleSettings::Read(*prefs);
  EXPECT_EQ(s.size, 1);
  EXPECT_EQ(s.background, 80);
  EXPECT_FALSE(s.speakerNames);
  EXPECT_FALSE(s.captions);
}

TEST(SubtitleSettings, StoredValuesOutOfRangeAreBroughtIn) {
  testsupport::TestPrefs prefs;
  prefs->SetInt("SubtitleSize", 7);
  prefs->SetInt("SubtitleBackground", -20);
  EXPECT_EQ(game::SubtitleSettings::Read(*prefs).size, 2);
  EXPECT_EQ(game::SubtitleSettings::Read(*prefs).background, 0);
  prefs->SetInt("SubtitleSize", -1);
  prefs->SetInt("SubtitleBackground", 250);
  EXPECT_EQ(game::SubtitleSettings::Read(*prefs).size, 0);
  EXPECT_EQ(game::SubtitleSettings::Read(*prefs).background, 100);
}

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

INSTANTIATE_TEST_SUITE_P(Clips, SpeakerPrefix,
                         ::testing::Values(Spoken{"base7_operator_2", true, "Control: Copy. Crossing now."},
                                           Spoken{"base7_seeker_1", true, "Seeker: Copy. Crossing now."},
                                           Spoken{"Operator_3", true, "Control: Copy. Crossing now."},
                                           Spoken{"base7_operator_2", false, "Copy. Crossing now."},
                                           Spoken{"opening_feed", true, "Copy. Crossing now."}));

struct Shot {
  glm::vec3 at;     // the shot, the camera at the origin facing +z (right is +x)
  const char* side; // "" while in view
};

class ShotSide : public ::testing::TestWithParam<Shot> {};

TEST_P(ShotSide, IsToldRelativeToTheCamera) {
  const auto side = game::SoundCaptions::OutOfViewSide(GetParam().at, glm::vec3(0), glm::vec3(0, 0, 1), 40.0f);
  EXPECT_EQ(side.value_or(""), GetParam().side);
}

INSTANTIATE_TEST_SUITE_P(Positions, ShotSide,
                         ::testing::Values(Shot{{0, 0, 10}, ""}, Shot{{5, 3, 10}, ""}, Shot{{-8, 0, 10}, ""},
                                           Shot{{10, 0, 1}, "right"}, Shot{{-10, 0, 1}, "left"},
                                           Shot{{10, 0, -5}, "right"}, Shot{{-10, 0, -5}, "left"},
                                           Shot{{1, 0, -10}, "behind"}, Shot{{-1, 0, -10}, "behind"}));

TEST(ShotSide, TurnsWithTheCamera) {
  // Facing +x, a shot at +z is on the left, one at -z on the right.
  EXPECT_EQ(game::SoundCaptions::OutOfViewSide({0, 0, 10}, {0, 0, 0}, {1, 0, 0}, 40.0f).value_or(""), "left");
  EXPECT_EQ(game::SoundCaptions::OutOfViewSide({0, 0, -10}, {0, 0, 0}, {1, 0, 0}, 40.0f).value_or(""), "right");
  // Measured from the camera, not the world's origin.
  EXPECT_EQ(game::SoundCaptions::OutOfViewSide({20, 0, 10}, {20, 0, 0}, {0, 0, 1}, 40.0f).value_or(""), "");
}

TEST(CaptionText, NamesTheSideOnlyWhenThereIsOne) {
  EXPECT_EQ(game::SoundCaptions::CaptionText("Enemy alert", ""), "[Enemy alert]");
  EXPECT_EQ(game::SoundCaptions::CaptionText("Gunfire", "left"), "[Gunfire \u2014 left]");
}

} // namespace
