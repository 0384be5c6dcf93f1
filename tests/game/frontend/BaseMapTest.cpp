/*
 * Drives the map of bases through its fixture and checks what a player would see and hear: the
 * opening, the camera's flights, the panel for a base's state, the briefing and the two ways out.
 * A typical test opens the map with a given base as the furthest unlocked, lets 1.1 seconds pass
 * so that the canvas is up, picks a base with GoToBase or FlyTo and then looks at scene objects,
 * preferences and the map's own fields. Delays are tested from both sides, with one look shortly
 * before the due time and one shortly after.
 */
#include "MapTestSupport.h"

#include "game/ambience/RotateAround.h"
#include "game/frontend/AutoWriter.h"
#include "game/frontend/AutoWriter_Orvik.h"
#include "game/frontend/BaseMapHook.h"
#include "platform/engine/Time.h"
#include "platform/engine/audio/AudioSource.h"
#include "platform/engine/render/RenderSettings.h"
#include "platform/engine/tween/Tween.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RawImage.h"
#include "platform/engine/ui/Text.h"

namespace maptest {
namespace {

using BaseMap = MapFixture;

TEST_F(BaseMap, OpensOnTheOverviewAndShowsTheCanvasASecondLater) {
  OpenMap(3);
  const glm::vec3 at = Object("/Camera").transform.Position();
  // Only x and z count: the camera starts 100 units from the origin measured along the ground,
  // whatever its height.
  EXPECT_NEAR(glm::length(glm::vec2(at.x, at.z)), 100.0f, 0.5f);
  EXPECT_FALSE(Object("/Canvas").ActiveSelf());
  Seconds(0.9);
  EXPECT_FALSE(Object("/Canvas").ActiveSelf());
  Seconds(0.2);
  EXPECT_TRUE(Object("/Canvas").ActiveSelf());
  // The bases up to the furthest unlocked one are marked open.
  EXPECT_EQ(Get<engine::Image>("/Canvas/Bases/Base1/BaseIndicator").sprite->Name(), "open");
  EXPECT_EQ(Get<engine::Image>("/Canvas/Bases/Base3/BaseIndicator").sprite->Name(), "open");
  EXPECT_EQ(Get<engine::Image>("/Canvas/Bases/Base4/BaseIndicator").sprite->Name(), "locked");
  // Being open is not enough to pulse; the indicator's tween starts when a typewriter chain
  // finishes, as a later test shows.
  EXPECT_FALSE(Get<engine::Tween>("/Canvas/Bases/Base3/BaseIndicator").IsPlaying());
}

// The glitch filter's addition: a frame after it starts the map glitches, with one pass
// of the glitch sound (two clips twice at once, 3 s), then the glitch is over.
TEST_F(BaseMap, TheFilterOpensTheMapWithOnePassOfTheGlitch) {
  OpenMap(1);
  Frames(1);
  EXPECT_TRUE(Map().glitching);
  // Looks at about 2.9 s and 3.1 s, either side of the 3 s the glitch lasts.
  Seconds(2.9);
  EXPECT_TRUE(Map().glitching);
  Seconds(0.2);
  EXPECT_FALSE(Map().glitching);
}

TEST_F(BaseMap, ChoosingABaseMarksItAndSavesItsNumberAndName) {
  OpenMap(3);
  Seconds(1.1);
  Map().GoToBase(2);
  // No frame is stepped after GoToBase, so the saved values, the highlight and the locked buttons
  // all have to be in place when the call returns.
  EXPECT_EQ(prefs->GetInt("BaseNumberCheck"), 2);
  EXPECT_EQ(prefs->GetString("BaseName"), "Base2");
  EXPECT_TRUE(Get<engine::Image>("/Canvas/Bases/Base2/buttonHighlighter").IsEnabled());
  EXPECT_FALSE(Get<engine::Image>("/Canvas/Bases/Base1/buttonHighlighter").IsEnabled());
  EXPECT_FLOAT_EQ(Get<engine::Image>("/Canvas/Bases/Base2/BaseIndicator").color.a, 1.0f);
  EXPECT_FLOAT_EQ(Get<engine::Image>("/Canvas/Bases/Base1/BaseIndicator").color.a, 0.5f);
  EXPECT_FALSE(Get<engine::Button>("/Canvas/Bases/Base1").IsInteractable()) << "while the camera moves";
  // The orbit is off during the flight and comes back on arrival, with the new base's centre as
  // its target.
  EXPECT_FALSE(Get<game::RotateAround>("/Camera").IsEnabled());
}

TEST_F(BaseMap, PressingTheChosenBaseAgainDoesNothing) {
  OpenMap(3);
  Seconds(1.1);
  ASSERT_TRUE(FlyTo(3));
  // Waits for the first line, so that there is a running briefing which a second press could
  // disturb.
  ASSERT_TRUE(StepUntil([&] { return Shown("/Canvas/Details/Line"); }, 5.0));
  const int moves = Map().lerpTimed;
  Map().GoToBase(3);
  EXPECT_FALSE(Map().isLerping);
  // An unchanged lerpTimed shows that no new move was started, not merely that none is under way
  // now.
  EXPECT_EQ(Map().lerpTimed, moves);
  EXPECT_TRUE(Map().playInfo.IsRunning()) << "the briefing goes on";
  EXPECT_TRUE(Shown("/Canvas/Details"));
}

TEST_F(BaseMap, TheFirstPressOfAVisitAlwaysActs) {
  OpenMap(3);
  Seconds(1.1);
  // Nothing has been pressed since the map opened, so the move has to start whatever currentBase
  // holds; the test writes the 0 by hand.
  Map().currentBase = 0;
  Map().GoToBase(1);
  EXPECT_TRUE(Map().isLerping);
}

// The first move of the visit goes at firstlerpSpeed (0.5 a second), later ones at
// lerpSpeed (2); each ends on the base's pose.
TEST_F(BaseMap, TheFirstMoveGoesAtFirstLerpSpeedAndLaterOnesAtLerpSpeed) {
  // With base 9 the furthest open, none of the three targets is locked.
  OpenMap(9);
  Seconds(1.1);
  struct Move {
    int base;
    float rate;
  };
  // The order matters, as only the first entry is the first move of the visit.
  for (const Move& m : {Move{4, 0.5f}, Move{6, 2.0f}, Move{2, 2.0f}}) {
    Map().GoToBase(m.base);
    Seconds(0.2);
    // Progress t should be rate x time: 0.5 x 0.2 = 0.1 for the first move and 2 x 0.2 = 0.4 for
    // the later ones. The tolerance allows for 0.021 s of movement, since time advances in whole
    // frames.
    EXPECT_NEAR(game::CameraEffectsController::t, m.rate * 0.2f, 0.021f * m.rate) << "base " << m.base;
    // The slowest move needs 1 / 0.5 = 2 s, so 3 s is enough for each.
    ASSERT_TRUE(StepUntil([&] { return !Map().isLerping; }, 3.0)) << "base " << m.base;
    const glm::vec3 at = Object("/Camera").transform.Position();
    const glm::vec3 pose = Object("/Poses/Pose" + std::to_string(m.base)).transform.Position();
    EXPECT_LT(glm::distance(at, pose), 0.05f) << "base " << m.base;
    // t belongs to the class and not to one map, so it has to be back at 0 before the next move
    // starts counting.
    EXPECT_FLOAT_EQ(game::CameraEffectsController::t, 0.0f);
    Frames(1);
  }
}

TEST_F(BaseMap, ArrivingOrbitsTheBasesCentreWithFogAndGivesTheButtonsBack) {
  OpenMap(3);
  Seconds(1.1);
  ASSERT_TRUE(FlyTo(2));
  EXPECT_TRUE(engine::RenderSettings::Fog());
  auto& orbit = Get<game::RotateAround>("/Camera");
  EXPECT_TRUE(orbit.IsEnabled());
  EXPECT_EQ(orbit.target.Get(), &Object("/Centres/Centre2"));
  EXPECT_FLOAT_EQ(orbit.speed, 7.0f);
  // The counterpart of the check in ChoosingABaseMarksItAndSavesItsNumberAndName, where the same
  // button is blocked during the flight.
  EXPECT_TRUE(Get<engine::Button>("/Canvas/Bases/Base1").IsInteractable());
}

// `panel` is the one panel that has to be shown on arrival at `base`; the test expects the other
// two to be hidden.
struct Arrival {
  const char* what;
  int base;
  const char* panel;
};

class ArrivingAtABase : public MapFixture, public ::testing::WithParamInterface<Arrival> {};

// With the third base the furthest open: the first two are completed, the fourth locked.
TEST_P(ArrivingAtABase, ShowsThePanelOfItsState) {
  const Arrival& a = GetParam();
  OpenMap(3);
  Seconds(1.1);
  ASSERT_TRUE(FlyTo(a.base));
  for (const char* panel : {"/Canvas/Lock", "/Canvas/Details", "/Canvas/Completed"}) {
    // The comparison goes through std::string because two const char* would be compared by
    // address.
    EXPECT_EQ(Shown(panel), std::string(panel) == a.panel) << a.what << ": " << panel;
  }
}

// Bases 2 and 4 lie directly either side of the furthest open base 3, and 1 and 9 lie further off.
const Arrival kArrivals[] = {
    {"locked", 4, "/Canvas/Lock"},
    {"locked, far ahead", 9, "/Canvas/Lock"},
    {"next", 3, "/Canvas/Details"},
    {"completed", 1, "/Canvas/Completed"},
    {"completed, last one played", 2, "/Canvas/Completed"},
};
INSTANTIATE_TEST_SUITE_P(BaseMap, ArrivingAtABase, ::testing::ValuesIn(kArrivals));

TEST_F(BaseMap, ALockedBaseTypesItsNotice) {
  OpenMap(2);
  Seconds(1.1);
  ASSERT_TRUE(FlyTo(5));
  EXPECT_TRUE(Get<game::AutoWriter>("/Canvas/Lock/Text").TextActive);
  // One second is enough for the writer to finish the six letters of the notice.
  Seconds(1.0);
  EXPECT_EQ(Get<engine::Text>("/Canvas/Lock/Text").GetText(), "LOCKED");
}

TEST_F(BaseMap, ACompletedBaseShowsItsTargetAndOffersTheReplayTwoSecondsLater) {
  OpenMap(3);
  Seconds(1.1);
  ASSERT_TRUE(FlyTo(2));
  EXPECT_EQ(Get<engine::RawImage>("/Canvas/Completed/Picture").texture->Name(), "target2");
  EXPECT_TRUE(Get<engine::Tween>("/Canvas/Completed/Picture").IsPlaying());
  // The replay's two seconds count from the arrival, where FlyTo returned.
  Seconds(1.9);
  EXPECT_FALSE(Shown("/Canvas/Replay"));
  Seconds(0.2);
  ASSERT_TRUE(Shown("/Canvas/Replay"));
  Get<engine::Button>("/Canvas/Replay").Press();
  Frames(2);
  // The replay leads into the same briefing as a base not yet completed, and its panel takes the
  // place of the completed one.
  EXPECT_TRUE(Map().playInfo.IsRunning());
  EXPECT_TRUE(Shown("/Canvas/Details"));
  EXPECT_FALSE(Shown("/Canvas/Completed"));
}

// The briefing: the portrait glitches for 3 s, the location text types, and 2.5 s
// later the lines are typed as long as their voices speak; then roger is offered.
TEST_F(BaseMap, TheNextBasesBriefingTypesEachLineAsLongAsItsVoice) {
  OpenMap(3);
  Seconds(1.1);
  ASSERT_TRUE(FlyTo(3));
  EXPECT_EQ(Get<engine::RawImage>("/Canvas/Details/Portrait").texture->Name(), "target3");
  EXPECT_TRUE(Map().glitching);
  EXPECT_TRUE(Get<game::AutoWriter>("/Canvas/Details/Portrait/Location").TextActive);
  // The limit of 3 s leaves room for the 2.5 s between the location text and the first line.
  ASSERT_TRUE(StepUntil([&] { return Shown("/Canvas/Details/Line"); }, 3.0));
  auto& line = Get<game::AutoWriter_Orvik>("/Canvas/Details/Line");
  EXPECT_EQ(line.MyTextFile, std::optional<std::string>("Line one."));
  // The first voice lasts 1.8 s and "Line one." has 9 characters, so one is typed each 0.2 s.
  EXPECT_FLOAT_EQ(line.TypeInterval, 1.8f / 9.0f);
  EXPECT_TRUE(Get<engine::AudioSource>("/Sounds/SFX").IsPlaying());
  // Just past the first voice's 1.8 s, so the same writer now holds the second line: 2.4 s over 8
  // characters, or 0.3 s each.
  Seconds(1.9);
  EXPECT_EQ(line.MyTextFile, std::optional<std::string>("Line two"));
  EXPECT_FLOAT_EQ(line.TypeInterval, 2.4f / 8.0f);
  EXPECT_FALSE(Shown("/Canvas/Roger"));
  // By now 1.9 + 2.5 = 4.4 s have passed since the first line appeared, more than the 1.8 + 2.4 =
  // 4.2 s of both voices.
  Seconds(2.5);
  EXPECT_TRUE(Shown("/Canvas/Roger"));
  EXPECT_FALSE(Shown("/Canvas/Details/Line"));
  EXPECT_FALSE(Map().playInfo.IsRunning());
}

// With speaker names on, a line its speaker is known for is said to be theirs; the second
// line names nobody.
TEST_F(BaseMap, WithSpeakerNamesOnTheBriefingSaysWhoSpeaks) {
  // Set before the map opens, so the preference is in place whenever the map reads it.
  prefs->SetInt("SpeakerNames", 1);
  OpenMap(3);
  Seconds(1.1);
  ASSERT_TRUE(FlyTo(3));
  ASSERT_TRUE(StepUntil([&] { return Shown("/Canvas/Details/Line"); }, 3.0));
  auto& line = Get<game::AutoWriter_Orvik>("/Canvas/Details/Line");
  EXPECT_EQ(line.MyTextFile, std::optional<std::string>("Ops: Line one."));
  // "Ops: " adds 5 characters to the line's 9, which shortens the interval from 0.2 s to about
  // 0.13 s.
  EXPECT_FLOAT_EQ(line.TypeInterval, 1.8f / 14.0f) << "the name is typed with the line, in the voice's time";
  Seconds(1.9);
  EXPECT_EQ(line.MyTextFile, std::optional<std::string>("Line two"));
}

// `expected` is in game seconds, so it shrinks along with the time scale.
struct Interval {
  double timeScale;
  float expected;
};

class LineInterval : public MapFixture, public ::testing::WithParamInterface<Interval> {};

// The interval is the voice's length over the line's characters, counted in the game
// time of the time scale the line starts at.
TEST_P(LineInterval, IsTheVoicesLengthOverTheCharacters) {
  const Interval& i = GetParam();
  OpenMap(1);
  Frames(1);
  engine::Time::SetScale(i.timeScale);
  Frames(1);
  // Starts the routine directly, without a flight or a briefing, so that the time scale set above
  // is the one in force when the line starts.
  Map().StartRoutine(Map().PlaysubtitleWithAudio(&Get<game::AutoWriter_Orvik>("/Canvas/Details/Line"), 0.0f,
                                                 "Twelve chars", Map().baseTitles.at(0).baseTitlesSFX.at(1), 0.0f));
  Frames(2);
  EXPECT_FLOAT_EQ(Get<game::AutoWriter_Orvik>("/Canvas/Details/Line").TypeInterval, i.expected) << i.timeScale;
}

// The voice lasts 2.4 s and the text has 12 characters: 0.2 s each at full speed. At half speed
// the interval is 0.1 s of game time, which still lasts 0.2 real seconds, so the typing keeps pace
// with the voice.
INSTANTIATE_TEST_SUITE_P(BaseMap, LineInterval,
                         ::testing::Values(Interval{1.0, 2.4f / 12.0f}, Interval{0.5, 0.5f * 2.4f / 12.0f}));

struct Portraits {
  int base;
  bool extras;
};

class BriefingPortraits : public MapFixture, public ::testing::WithParamInterface<Portraits> {};

TEST_P(BriefingPortraits, ExtraPortraitsFromBaseEight) {
  const Portraits& p = GetParam();
  // Opening the map with the same base as the furthest makes it the next one to play, and such a
  // base gets a briefing on arrival.
  OpenMap(p.base);
  Seconds(1.1);
  ASSERT_TRUE(FlyTo(p.base));
  Frames(1);
  EXPECT_EQ(Shown("/Canvas/Details/Portrait/Extra0"), p.extras) << p.base;
  EXPECT_EQ(Shown("/Canvas/Details/Portrait/Extra1"), p.extras) << p.base;
  if (p.extras) {
    // The extra pictures are the same for bases 8 and 9; they don't follow the base's number.
    EXPECT_EQ(Get<engine::RawImage>("/Canvas/Details/Portrait/Extra0").texture->Name(), "target9");
    EXPECT_EQ(Get<engine::RawImage>("/Canvas/Details/Portrait/Extra1").texture->Name(), "target10");
  }
  // The glitch look is on for 3 s, then the pictures are plain again.
  const auto& portrait = Get<engine::RawImage>("/Canvas/Details/Portrait");
  EXPECT_NEAR(portrait.color.g, 1.0f, 1e-6f);
  // The glitch look shows as a reduced red channel, with green left at full.
  EXPECT_NEAR(portrait.color.r, 0.4f, 1e-6f);
  Seconds(3.1);
  EXPECT_NEAR(Get<engine::RawImage>("/Canvas/Details/Portrait").color.r, 1.0f, 1e-6f);
}

// Bases 7 and 8 are the two sides of the limit.
INSTANTIATE_TEST_SUITE_P(BaseMap, BriefingPortraits,
                         ::testing::Values(Portraits{1, false}, Portraits{7, false}, Portraits{8, true},
                                           Portraits{9, true}));

TEST_F(BaseMap, TheSkipButtonComesFiveSecondsAfterTheLinesStartAndSkips) {
  OpenMap(3);
  Seconds(1.1);
  ASSERT_TRUE(FlyTo(3));
  // Returns once the first line is shown, which is where the skip button's five seconds start.
  ASSERT_TRUE(StepUntil([&] { return Shown("/Canvas/Details/Line"); }, 3.0));
  Seconds(4.9);
  EXPECT_FALSE(Shown("/Canvas/Skip"));
  Seconds(0.2);
  ASSERT_TRUE(Shown("/Canvas/Skip"));
  Get<engine::Button>("/Canvas/Skip").Press();
  Frames(2);
  EXPECT_FALSE(Map().playInfo.IsRunning());
  EXPECT_FALSE(Shown("/Canvas/Details/Line"));
  EXPECT_TRUE(Shown("/Canvas/Roger"));
  EXPECT_FALSE(Shown("/Canvas/Skip"));
}

TEST_F(BaseMap, ChoosingAnotherBaseInterruptsTheBriefing) {
  OpenMap(3);
  Seconds(1.1);
  ASSERT_TRUE(FlyTo(3));
  ASSERT_TRUE(StepUntil([&] { return Shown("/Canvas/Details/Line"); }, 3.0));
  // Makes sure that a voice is playing, or the later check that it has stopped would prove
  // nothing.
  ASSERT_TRUE(Get<engine::AudioSource>("/Sounds/SFX").IsPlaying());
  Map().GoToBase(1);
  // Again no frame is stepped: the routine, the voice, the typing and the panel have to stop
  // within the call itself.
  EXPECT_FALSE(Map().playInfo.IsRunning());
  EXPECT_TRUE(Map().isLerping);
  EXPECT_FALSE(Get<engine::AudioSource>("/Sounds/SFX").IsPlaying());
  EXPECT_FALSE(Get<game::AutoWriter>("/Canvas/Details/Portrait/Location").TextActive);
  EXPECT_FALSE(Shown("/Canvas/Details"));
  // The skip offer of the briefing left behind never turns up over the new base.
  Seconds(6.0);
  EXPECT_FALSE(Shown("/Canvas/Skip"));
  EXPECT_TRUE(Shown("/Canvas/Completed"));
}

TEST_F(BaseMap, AFinishedTypewriterChainPulsesTheChosenBaseAndOffersRoger) {
  OpenMap(3);
  Seconds(1.1);
  Map().GoToBase(2);
  // Checked with ASSERT because the next line calls through this pointer.
  ASSERT_EQ(game::BaseMapHook::Current(), &Map());
  game::BaseMapHook::Current()->TypingCompleteEffects();
  // The camera is still on its way, so the pulse follows the base chosen last and doesn't wait for
  // the arrival.
  EXPECT_TRUE(Get<engine::Tween>("/Canvas/Bases/Base2/BaseIndicator").IsPlaying());
  EXPECT_FALSE(Get<engine::Tween>("/Canvas/Bases/Base1/BaseIndicator").IsPlaying());
  EXPECT_TRUE(Shown("/Canvas/Roger"));
}

// `roger` picks the button that is pressed, and `scene` is the scene that has to be active
// afterwards.
struct Leave {
  const char* what;
  bool roger;
  int scene;
};

class LeavingTheMap : public MapFixture, public ::testing::WithParamInterface<Leave> {};

// Both show the loading panel at once and change the scene about three frames later,
// whatever state the chosen base is in.
TEST_P(LeavingTheMap, LoadsAfterThreeFrameDurations) {
  const Leave& l = GetParam();
  OpenMap(2);
  Seconds(1.1);
  // With base 2 the furthest open, base 7 is locked, and the camera is still flying when the
  // button is pressed.
  Map().GoToBase(7);
  if (l.roger) {
    // Nothing has offered roger at this point, so the test shows the button itself before pressing
    // it.
    Object("/Canvas/Roger").SetActive(true);
    Get<engine::Button>("/Canvas/Roger").Press();
  } else {
    Get<engine::Button>("/Canvas/Back").Press();
  }
  EXPECT_TRUE(Shown("/Canvas/Loading")) << l.what;
  // After two frames the map still has to be active; after five the change has to be done, which
  // leaves some slack around the third.
  Frames(2);
  EXPECT_EQ(ActiveScene(), kMapScene) << l.what;
  Frames(3);
  EXPECT_EQ(ActiveScene(), l.scene) << l.what;
  if (l.roger) {
    EXPECT_EQ(prefs->GetInt("CurrentBase"), 7) << "a locked base all the same";
  }
}

INSTANTIATE_TEST_SUITE_P(BaseMap, LeavingTheMap,
                         ::testing::Values(Leave{"roger", true, kGameplayScene}, Leave{"back", false, kMenuScene}));

} // namespace
} // namespace maptest
