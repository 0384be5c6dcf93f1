/*
 * Checks tweens on a live engine, counting whole frames so that each expected value can be worked
 * out by hand. The fixture's tests start a tween from code and follow its position through
 * pausing, delay, loops, completion, discarding and enabling. Later tests build tweens from scene
 * data, both a valid one that plays by itself and faulty ones that loading must refuse. A tween
 * settles its missing values when first played, moves on with each frame, and at its end runs its
 * completion handlers and, if autoKill is set, is discarded.
 */
#include "platform/engine/EngineTestSupport.h"

#include "TweenTestSwatch.h"
#include "platform/engine/LoadError.h"
#include "platform/engine/Log.h"
#include "platform/engine/MissingReference.h"
#include "platform/engine/SceneLoader.h"
#include "platform/engine/tween/Tween.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace enginetest {
namespace {

// Allows for rounding built up over many frame steps; finished values are mostly compared with
// EXPECT_FLOAT_EQ instead, as the end should be landed on and not approached.
constexpr float kNear = 1e-3f;

// One object, "Mover", at the origin. Move() gives it a linear tween of x from 0 to
// 60 over a second: at 60 frames a second, x reads as the frames the tween has run.
class TweenTest : public ::testing::Test {
protected:
  Tween& Move(float duration = 1.0f) {
    Tween& t = mover.AddComponent<Tween>();
    t.kind = TweenKind::LocalMove;
    t.to = Tween::Value::Vector({60.0f, 0.0f, 0.0f});
    t.duration = duration;
    // Both are switched off so that a test decides when the tween starts and can replay it after
    // it ends.
    t.autoPlay = false;
    t.autoKill = false;
    return t;
  }
  float X() const { return mover.transform.LocalPosition().x; }
  void Frames(int n) { test.engine->Run(static_cast<std::uint64_t>(n)); }

  EngineTest test;
  // Needs the engine to be running, so it has to be declared after `test`.
  GameObject& mover = CreateObject("Mover");
};

TEST_F(TweenTest, PauseRewindAndRestartFromTheMiddle) {
  Tween& t = Move();
  t.Play();
  Frames(30);
  EXPECT_NEAR(X(), 30.0f, kNear);

  t.Pause();
  Frames(10);
  EXPECT_NEAR(X(), 30.0f, kNear) << "a paused tween holds";
  EXPECT_FALSE(t.IsPlaying());

  t.Play();
  Frames(15);
  EXPECT_NEAR(X(), 45.0f, kNear) << "play goes on from where it was";

  t.Rewind();
  EXPECT_NEAR(X(), 0.0f, kNear) << "rewind puts it back at once";
  EXPECT_FALSE(t.IsPlaying());
  Frames(5);
  EXPECT_NEAR(X(), 0.0f, kNear) << "and holds it there";

  t.Play();
  Frames(20);
  EXPECT_NEAR(X(), 20.0f, kNear);
  t.Restart();
  EXPECT_NEAR(X(), 0.0f, kNear) << "restart starts over at once";
  EXPECT_TRUE(t.IsPlaying());
  // One frame short of the end, so that the next frame alone has to finish it.
  Frames(59);
  EXPECT_NEAR(X(), 59.0f, kNear);
  EXPECT_FALSE(t.IsComplete());
  Frames(1);
  EXPECT_FLOAT_EQ(X(), 60.0f) << "a 1 s tween ends 60 frames after the one it was played in";
  EXPECT_TRUE(t.IsComplete());
  EXPECT_FALSE(t.IsPlaying());

  t.Play();
  Frames(5);
  EXPECT_FLOAT_EQ(X(), 60.0f) << "a finished tween stays finished when played";
  t.Restart();
  Frames(30);
  EXPECT_NEAR(X(), 30.0f, kNear) << "but can be restarted when not discarded";
}

TEST_F(TweenTest, DelayShowsTheStartValueAndCountsAgainOnRestart) {
  Tween& t = Move();
  t.from = Tween::Value::Vector({10.0f, 0.0f, 0.0f});
  t.to = Tween::Value::Vector({70.0f, 0.0f, 0.0f});
  t.delay = 0.5f;
  t.Play();
  EXPECT_FLOAT_EQ(X(), 10.0f) << "the start value shows from the moment it is played";
  Frames(30);
  EXPECT_NEAR(X(), 10.0f, kNear) << "still in its delay";
  // The delay used up the first 30 frames, so these are the first 30 of the 60 that go from 10 to
  // 70, one unit each: 10 + 30 = 40.
  Frames(30);
  EXPECT_NEAR(X(), 40.0f, kNear);
  Frames(30);
  EXPECT_FLOAT_EQ(X(), 70.0f);
  EXPECT_TRUE(t.IsComplete());

  t.Restart();
  Frames(30);
  EXPECT_NEAR(X(), 10.0f, kNear) << "restart waits the delay again";
  t.Rewind();
  t.Play();
  // 30 frames of delay and 15 of movement give 10 + 15 = 25; had the delay been skipped, x would
  // read 55.
  Frames(45);
  EXPECT_NEAR(X(), 25.0f, kNear) << "rewind goes back before the delay too";
}

struct LoopCase {
  const char* what;
  TweenLoop type;
  int loops;
  std::vector<std::pair<int, float>> xAfterFrames; // frames counted from the start
  bool completes;
  int completedLoops;
};

// GoogleTest finds this by argument lookup and uses it to show the parameter in its output, so it
// must stay in the namespace of LoopCase.
void PrintTo(const LoopCase& c, std::ostream* os) {
  *os << c.what;
}

class TweenLoops : public TweenTest, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(TweenLoops, GoRoundAsTheirTypeSays) {
  const LoopCase& c = GetParam();
  Tween& t = Move(0.5f); // two units of x a frame
  t.loops = c.loops;
  t.loopType = c.type;
  t.Play();
  int played = 0;
  for (const auto& [frames, x] : c.xAfterFrames) {
    // The table counts frames from the start, so only the difference is run, and the entries must
    // be in rising order: 6, 36, 60 runs 6, then 30, then 24.
    Frames(frames - played);
    played = frames;
    EXPECT_NEAR(X(), x, kNear) << c.what << " after " << frames << " frames";
  }
  EXPECT_EQ(t.IsComplete(), c.completes) << c.what;
  EXPECT_EQ(t.CompletedLoops(), c.completedLoops) << c.what;
}

// A loop lasts 30 frames. At frame 36 a yoyo is 6 frames into its way back, at 60 - 12 = 48, where
// a restarting tween is at 12 again. In the endless case, frame 606 is 20 loops and 6 frames, an
// even count and so outward at 12; frame 636 is 21 loops and 6 frames, on the way back at 48,
// which also gives the 21 completed loops.
INSTANTIATE_TEST_SUITE_P(
    Tween, TweenLoops,
    ::testing::Values(
        LoopCase{"restart twice", TweenLoop::Restart, 2, {{6, 12}, {36, 12}, {60, 60}}, true, 2},
        LoopCase{"yoyo twice ends where it began", TweenLoop::Yoyo, 2, {{6, 12}, {30, 60}, {36, 48}, {60, 0}}, true, 2},
        LoopCase{"yoyo three times ends at the far end", TweenLoop::Yoyo, 3, {{36, 48}, {66, 12}, {90, 60}}, true, 3},
        LoopCase{"yoyo for ever", TweenLoop::Yoyo, -1, {{606, 12}, {636, 48}}, false, 21}));

TEST_F(TweenTest, CompletionRunsOnceEachTimeItFinishes) {
  Tween& t = Move();
  int completions = 0;
  t.onComplete.AddListener([&] { ++completions; });
  t.Play();
  Frames(60);
  EXPECT_EQ(completions, 1);
  Frames(60);
  EXPECT_EQ(completions, 1) << "a finished tween does not finish again";
  t.Complete();
  EXPECT_EQ(completions, 1);

  t.Restart();
  Frames(20);
  t.Complete();
  EXPECT_FLOAT_EQ(X(), 60.0f) << "complete jumps to the end";
  EXPECT_EQ(completions, 2);
  // Runs beyond the point where the tween would have ended by itself, to show that the early
  // completion has replaced that ending.
  Frames(60);
  EXPECT_EQ(completions, 2);

  t.loops = -1;
  t.Restart();
  // With no last loop there is no end value to jump to, so this call must neither stop the tween
  // nor run the handler.
  t.Complete();
  Frames(120);
  EXPECT_EQ(completions, 2) << "endless loops cannot be completed";
  EXPECT_TRUE(t.IsPlaying());
}

TEST_F(TweenTest, CompleteOfAYoyoEndsWhereItsLastLoopEnds) {
  Tween& t = Move();
  t.loops = 2;
  t.loopType = TweenLoop::Yoyo;
  t.Play();
  Frames(10);
  t.Complete();
  // The second loop leads back to the start, so the end is 0, although the tween was on its first
  // way out and `to` is 60.
  EXPECT_FLOAT_EQ(X(), 0.0f);
}

TEST_F(TweenTest, ADiscardedTweenStaysOnItsObjectButCannotBeReplayed) {
  Tween& t = Move();
  t.autoKill = true;
  t.Play();
  Frames(60);
  EXPECT_TRUE(t.IsKilled());
  EXPECT_EQ(mover.GetComponent<Tween>(), &t);

  // A position that the tween would not give at the frame checked below, so any replay would show.
  mover.transform.SetLocalPosition({5.0f, 0.0f, 0.0f});
  t.Rewind();
  t.Restart();
  // Discarding is final: clearing the flag afterwards does not bring the tween back.
  t.autoKill = false;
  t.Play();
  Frames(30);
  EXPECT_FLOAT_EQ(X(), 5.0f) << "nothing moves it any more";
  EXPECT_FALSE(t.IsPlaying());
}

TEST_F(TweenTest, AFaultInTheCompletionHandlerIsLoggedAndTheTweenStillEnds) {
  LogCapture log;
  Tween& t = Move();
  // The exception must not escape into the frame loop; the log line names the event, the component
  // and the object's path in its place.
  t.onComplete.AddListener([] { throw std::runtime_error("handler broke"); });
  t.Play();
  Frames(60);
  EXPECT_TRUE(log.Contains("onComplete of Tween on /Mover failed: handler broke")) << log.Joined();
  EXPECT_TRUE(t.IsComplete());
  EXPECT_FLOAT_EQ(X(), 60.0f);
}

TEST_F(TweenTest, AutoPlayStartsItAndPlaysAgainWhenReEnabled) {
  Tween& t = Move();
  t.autoPlay = true;
  // The tween is played during this frame but does not move yet, which is why x reads 30 and not
  // 31 after the next 30.
  Frames(1); // start hook: played this frame
  Frames(30);
  EXPECT_NEAR(X(), 30.0f, kNear);

  t.SetEnabled(false);
  Frames(10);
  EXPECT_NEAR(X(), 30.0f, kNear) << "a disabled tween holds";
  t.SetEnabled(true);
  Frames(10);
  EXPECT_NEAR(X(), 40.0f, kNear) << "and goes on when enabled";

  // Pausing first separates two cases: above, the tween was still playing when disabled, while
  // here enabling has to start it again.
  t.Pause();
  t.SetEnabled(false);
  t.SetEnabled(true);
  Frames(10);
  EXPECT_NEAR(X(), 50.0f, kNear) << "enabling plays a paused tween that plays automatically";

  t.Pause();
  t.autoPlay = false;
  // Goes through the object this time, so switching the whole object off and on is covered as well
  // as the component alone.
  mover.SetActive(false);
  mover.SetActive(true);
  Frames(10);
  EXPECT_NEAR(X(), 50.0f, kNear) << "but not one that does not";
}

// `half` and `end` are x after 30 and 60 frames of a one-second tween on an object that stood at 4
// when it was played.
struct ValueCase {
  const char* what;
  Tween::Value from;
  Tween::Value to;
  bool relative;
  float half;
  float end;
};

TEST_F(TweenTest, MissingValuesAreTakenFromTheObjectWhenFirstPlayed) {
  // With x at 4: "to only" runs from 4 to 10, passing 7; "from only" runs from 0 back to 4,
  // passing 2; "relative to" ends at 4 + 2 = 6; with a given start of 1 the offset counts from
  // there, so it ends at 3.
  const ValueCase cases[] = {
      {"to only", {}, Tween::Value::Vector({10, 0, 0}), false, 7.0f, 10.0f},
      {"from only: back to where it was", Tween::Value::Vector({0, 0, 0}), {}, false, 2.0f, 4.0f},
      {"relative to", {}, Tween::Value::Vector({2, 0, 0}), true, 5.0f, 6.0f},
      {"relative to from a given start", Tween::Value::Vector({1, 0, 0}), Tween::Value::Vector({2, 0, 0}), true, 2.0f,
       3.0f},
  };
  for (const ValueCase& c : cases) {
    mover.transform.SetLocalPosition({4.0f, 0.0f, 0.0f});
    Tween& t = Move();
    t.from = c.from;
    t.to = c.to;
    t.relative = c.relative;
    t.Play();
    Frames(30);
    EXPECT_NEAR(X(), c.half, kNear) << c.what;
    Frames(30);
    EXPECT_NEAR(X(), c.end, kNear) << c.what;

    // Moved far away so that reading the object again would show: the relative case would then end
    // at 102 instead of 6.
    mover.transform.SetLocalPosition({100.0f, 0.0f, 0.0f});
    t.Restart();
    Frames(60);
    EXPECT_NEAR(X(), c.end, kNear) << c.what << ": the values stay as first fixed";
    Destroy(&t);
    // Lets the destroyed tween go before the next case adds its own to the same object.
    Frames(1);
  }
}

TEST_F(TweenTest, EachKindChangesItsOwnProperty) {
  GameObject& parent = CreateObject("Parent");
  // An offset parent makes world and local positions differ, so a Move that wrote the local
  // position, or the reverse, would fail: local 0 is world 100 here.
  parent.transform.SetPosition({100.0f, 0.0f, 0.0f});
  GameObject& child = parent.AddChild("Child");
  TweenTestSwatch& swatch = child.AddComponent<TweenTestSwatch>();
  swatch.color = engine::Color(1.0f, 0.0f, 0.0f, 1.0f);

  struct KindCase {
    const char* what;
    TweenKind kind;
    Tween::Value from, to;
    std::function<glm::vec4()> read;
    glm::vec4 half;
  };
  // Pads with a zero so that positions, angles, scales and colours can all be compared as four
  // components.
  auto vec = [](glm::vec3 v) { return glm::vec4(v, 0.0f); };
  auto colour = [&] { return swatch.color.ToVec4(); };
  // Each expected value is the halfway one. The order counts for the fade: it has no `from` and
  // takes alpha 1 from the swatch, and it expects the red that the colour case after it
  // overwrites.
  const KindCase cases[] = {
      {"world move",
       TweenKind::Move,
       Tween::Value::Vector({100, 0, 0}),
       Tween::Value::Vector({110, 0, 0}),
       [&] { return vec(child.transform.Position()); },
       {105, 0, 0, 0}},
      {"local move",
       TweenKind::LocalMove,
       Tween::Value::Vector({0, 0, 0}),
       Tween::Value::Vector({0, 8, 0}),
       [&] { return vec(child.transform.LocalPosition()); },
       {0, 4, 0, 0}},
      {"local rotation",
       TweenKind::LocalRotate,
       Tween::Value::Vector({0, 0, 0}),
       Tween::Value::Vector({0, 90, 0}),
       [&] { return vec(child.transform.LocalEulerAngles()); },
       {0, 45, 0, 0}},
      {"uniform scale",
       TweenKind::Scale,
       Tween::Value::Number(1),
       Tween::Value::Number(3),
       [&] { return vec(child.transform.LocalScale()); },
       {2, 2, 2, 0}},
      {"fade keeps the colour", TweenKind::Fade, {}, Tween::Value::Number(0), colour, {1, 0, 0, 0.5f}},
      {"colour",
       TweenKind::Color,
       Tween::Value::Of(engine::Color(0, 0, 0, 1)),
       Tween::Value::Of(engine::Color::White()),
       colour,
       {0.5f, 0.5f, 0.5f, 1}},
  };
  for (const KindCase& c : cases) {
    Tween& t = child.AddComponent<Tween>();
    t.kind = c.kind;
    t.from = c.from;
    t.to = c.to;
    t.autoPlay = false;
    t.Play();
    // Duration and curve are left at their defaults, so the halves hold only while a default tween
    // is halfway after 30 frames.
    Frames(30);
    const glm::vec4 got = c.read();
    for (int i = 0; i < 4; ++i) {
      EXPECT_NEAR(got[i], c.half[i], kNear) << c.what << " component " << i;
    }
    t.Complete();
    Destroy(&t);
    Frames(1);
  }
}

TEST_F(TweenTest, AFadeWithNothingColouredOnItsObjectIsAMissingReference) {
  Tween& t = Move();
  t.kind = TweenKind::Fade;
  t.to = Tween::Value::Number(0.0f);
  try {
    t.Play();
    // FAIL records the failure and returns without throwing, so the catch below cannot swallow it.
    FAIL() << "played without a colour target";
  } catch (const MissingReference& e) {
    EXPECT_NE(std::string(e.what()).find("fade tween on /Mover"), std::string::npos) << e.what();
  }
  EXPECT_FALSE(t.IsPlaying());
}

TEST_F(TweenTest, ValuesOfTheWrongShapeForTheKindAreRefusedWhenSetByCode) {
  Tween& t = Move();
  t.kind = TweenKind::Fade; // `to` is still a vector
  // Fields can be set by code in any order, so the shape is checked against the kind when the
  // tween is played, not on assignment.
  EXPECT_THROW(t.Play(), std::invalid_argument);
}

TEST(TweenSceneData, AnAuthoredFadePlaysByItselfAndCallsItsCompletionBinding) {
  EngineTest test;
  test.engine->ReplaceActiveScene("test", 0, BuildScene(*test.engine, R"({ "objects": [
      { "name": "Listener", "components": [ { "type": "Probe" } ] },
      { "name": "Overlay", "components": [
          { "type": "TweenTestSwatch", "color": [0, 0, 0, 1] },
          { "type": "Tween", "to": 0, "kind": "fade", "duration": 0.5, "ease": "inOutSine", "realTime": true,
            "onComplete": [ { "target": "/Listener", "call": "Poke" } ] } ] } ] })"));
  GameObject& overlay = *FindByExactName("Overlay");
  const Tween& tween = *overlay.GetComponent<Tween>();
  EXPECT_EQ(tween.kind, TweenKind::Fade) << "a value may come before the kind it suits";
  EXPECT_EQ(tween.ease, Ease::InOutSine);
  EXPECT_TRUE(tween.autoKill) << "authored tweens are discarded when finished unless told otherwise";
  // One frame for the start hook, then 15 of the 30 that half a second takes; inOutSine is exactly
  // halfway there, so alpha is 0.5.
  test.engine->Run(1 + 15);
  EXPECT_NEAR(overlay.GetComponent<TweenTestSwatch>()->color.a, 0.5f, kNear);
  test.engine->Run(30);
  EXPECT_EQ(overlay.GetComponent<TweenTestSwatch>()->color, engine::Color(0, 0, 0, 0));
  // The whole list is compared, so the binding must have run exactly once, after the listener's
  // own start.
  EXPECT_EQ(EventsOf("Listener"), (std::vector<std::string>{"Create", "Enable", "Start", "Poke"}));
}

// `message` is looked for within the error text, so a case may give just the part that matters to
// it.
struct Refusal {
  const char* what;
  const char* tween; // the fields of a Tween on /Panel, which also has a swatch
  const char* message;
};

void PrintTo(const Refusal& r, std::ostream* os) {
  *os << r.what;
}

class RefusedTweenData : public ::testing::TestWithParam<Refusal> {};

TEST_P(RefusedTweenData, IsRefusedAtLoadNamingTheField) {
  const Refusal& r = GetParam();
  EngineTest test;
  // The text breaks off inside the Tween object; the case supplies its remaining fields and the
  // closing string ends the object, both lists and the scene.
  const std::string scene = std::string(R"({ "objects": [ { "name": "Panel", "components": [
      { "type": "TweenTestSwatch" }, { "type": "Tween", )") +
                            r.tween + " } ] } ] }";
  try {
    BuildScene(*test.engine, scene);
    FAIL() << r.what << ": was not refused";
  } catch (const LoadError& e) {
    EXPECT_NE(std::string(e.what()).find(r.message), std::string::npos) << r.what << ": " << e.what();
  }
}

// The move to one number gives `to` before `kind` and still expects the kind in its message, so
// the shape has to be judged once both are known. A list of two numbers suits no kind, and its
// message names none.
INSTANTIATE_TEST_SUITE_P(
    Tween, RefusedTweenData,
    ::testing::Values(Refusal{"a fade to a vector", R"("kind": "fade", "to": [1, 2, 3])",
                              "object /Panel, field Tween.to: a fade tween takes one number (the alpha)"},
                      Refusal{"a move to one number", R"("to": 5, "kind": "move")",
                              "object /Panel, field Tween.to: a move tween takes a list of 3 numbers"},
                      Refusal{"a move from a colour", R"("kind": "localMove", "from": "#ff0000")",
                              "field Tween.from: a localMove tween takes a list of 3 numbers"},
                      Refusal{"a value of no shape", R"("kind": "scale", "to": [1, 2])",
                              "field Tween.to: should be a number, a list of 3 or 4 numbers"},
                      Refusal{"an unknown kind", R"("kind": "spin")", "field Tween.kind: should be one of"},
                      Refusal{"an unknown curve", R"("ease": "outQuadratic")",
                              "field Tween.ease: should be the name of an easing curve"},
                      Refusal{"an unknown loop type", R"("loopType": "pingpong")",
                              "field Tween.loopType: should be \"restart\" or \"yoyo\""}));

} // namespace
} // namespace enginetest
