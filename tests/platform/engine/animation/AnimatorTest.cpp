/*
 * Drives an Animator frame by frame in a test engine and checks its states, cross-fades, events,
 * parameters and load errors. The fixture supplies a controller, loads a scene that uses it and
 * then advances whole frames; sixty of them make one second, so expected times and weights follow
 * from frame counts. Events reach AnimTestListener and AnimTestEcho, whose notes land in one
 * static list that has to be cleared before a test counts calls. The last part feeds faulty
 * controllers to the scene loader and compares the error text.
 */
#include "platform/engine/EngineTestSupport.h"

#include "AnimTestListener.h"
#include "platform/engine/LoadError.h"
#include "platform/engine/Log.h"
#include "platform/engine/MissingReference.h"
#include "platform/engine/SceneLoader.h"
#include "platform/engine/Time.h"
#include "platform/engine/animation/Animator.h"
#include "platform/engine/tween/Tween.h"

#include <gtest/gtest.h>
#include <stdexcept>

namespace enginetest {
namespace {

using Strings = std::vector<std::string>;
// Tolerance for values built up by adding frame steps, which need not land exactly on 0.5 or 0.9.
constexpr double kNear = 1e-6;

// The tests depend on these details: Bomb lists its event at 2.0 before those at 1.0, so firing
// order must come from time and not from position. Its transition has no condition and starts when
// the clip ends. Upper names no default state. Changing a length, time or duration shifts the
// frame counts below.
const char* const kSoldier = R"({
  "parameters": { "scope": false },
  "layers": [
    { "name": "Base", "defaultState": "Idle",
      "states": [
        { "name": "Idle", "clip": "idle", "length": 1.0, "loop": true,
          "events": [ { "time": 0.5, "call": "Step", "arg": 7 } ] },
        { "name": "Aim", "length": 0.5, "loop": true },
        { "name": "Bomb", "length": 2.0, "events": [
            { "time": 2.0, "call": "Say", "arg": "done" },
            { "time": 1.0, "call": "Explode" },
            { "time": 1.0, "call": "Shout", "component": "AnimTestEcho" } ] },
        { "name": "Win", "length": 1.0, "events": [ { "time": 0, "call": "Shout" } ] } ],
      "transitions": [
        { "from": "Idle", "to": "Aim", "when": "scope", "duration": 0.25 },
        { "from": "Aim", "to": "Idle", "when": "scope", "is": false, "duration": 0.25 },
        { "from": "Bomb", "to": "Idle", "duration": 0.5 } ] },
    { "name": "Upper", "states": [ { "name": "Rest", "length": 1, "loop": true } ] } ] })";

// Both listener components have a Shout. Bomb's event names AnimTestEcho, while Win's names no
// type and is expected to leave only the listener's note.
const char* const kSoldierScene = R"({ "objects": [ { "name": "Soldier", "components": [
    { "type": "Animator", "controller": "animators/soldier.json" },
    { "type": "AnimTestListener" }, { "type": "AnimTestEcho" } ] } ] })";

// The soldier of kSoldierScene, loaded before the first frame.
class AnimatorTest : public ::testing::Test {
protected:
  AnimatorTest() {
    test.engine->ReplaceActiveScene("test", 0, BuildScene(*test.engine, kSoldierScene));
    animator = FindByExactName("Soldier")->GetComponent<Animator>();
    // The list is static, so notes from an earlier test would still be in it.
    AnimTestListener::Calls().clear();
  }
  // The count must not be negative: the cast would turn -1 into a huge unsigned number of frames.
  void Frames(int n) { test.engine->Run(static_cast<std::uint64_t>(n)); }
  const Strings& Calls() const { return AnimTestListener::Calls(); }

  // As a member it is built before the constructor body runs, so the controller file is already
  // there when the scene asks for it.
  EngineTest test{{{"animators/soldier.json", kSoldier}}};
  Animator* animator = nullptr;
};

TEST_F(AnimatorTest, EveryLayerStartsInItsDefaultStateAndCountsItsPasses) {
  ASSERT_EQ(animator->LayerCount(), 2);
  EXPECT_EQ(animator->LayerIndex("Upper"), 1);
  EXPECT_EQ(animator->CurrentStateName(0), "Idle");
  EXPECT_EQ(animator->CurrentClip(0), "idle");
  EXPECT_EQ(animator->CurrentStateName(1), "Rest") << "the first state is the default when none is named";
  EXPECT_FALSE(animator->IsInTransition());
  EXPECT_EQ(animator->TransitionWeight(), 1.0);

  Frames(30);
  EXPECT_NEAR(animator->StateTime(), 0.5, kNear);
  EXPECT_NEAR(animator->NormalizedTime(), 0.5, kNear);
  // 90 frames in total are 1.5 s of a 1 s loop: the state time wraps to 0.5, while the normalized
  // time keeps the finished pass and reads 1.5.
  Frames(60);
  EXPECT_NEAR(animator->StateTime(), 0.5, kNear) << "a looping state wraps";
  EXPECT_NEAR(animator->NormalizedTime(), 1.5, kNear);
  EXPECT_NEAR(animator->NormalizedTime(1), 1.5, kNear);
  EXPECT_THROW(animator->CurrentStateName(2), std::out_of_range);
}

TEST_F(AnimatorTest, AnEventFiresOnceEachTimePlaybackPassesIt) {
  // 29 frames are about 0.483 s, just short of the event at 0.5 s; the next frame reaches it.
  Frames(29);
  EXPECT_TRUE(Calls().empty());
  Frames(1);
  EXPECT_EQ(Calls(), (Strings{"Step 7"})) << "the bound operation gets the event's argument";
  // Frame 60 ends the first pass at 1.0 s; the event comes round again at 1.5 s, on frame 90.
  Frames(30);
  EXPECT_EQ(Calls().size(), 1u) << "passing the wrap alone fires nothing";
  Frames(30);
  EXPECT_EQ(Calls().size(), 2u);

  animator->speed = 120.0f; // one frame is two seconds of the clip
  // Playback goes from 1.5 s to 3.5 s and meets the event at 2.5 and 3.5. The one at 1.5 has
  // already fired and is not repeated, which makes 2 + 2 = 4.
  Frames(1);
  EXPECT_EQ(Calls().size(), 4u) << "a frame that spans two passes fires the event twice";
}

// Bomb has two events at 1.0 s, and the first throws. The failure is logged with the state and
// object, and the second must still be called, so one bad listener neither stops the frame nor
// swallows its neighbours.
TEST_F(AnimatorTest, AStateThatDoesNotLoopEndsGoesOnByItsTransitionAndCallsEachEventOnce) {
  LogCapture log;
  animator->Play("Bomb");
  EXPECT_EQ(animator->CurrentStateName(), "Bomb");
  Frames(60);
  EXPECT_EQ(Calls(), (Strings{"Echo"})) << "the event naming a component type goes to that type";
  EXPECT_TRUE(
      log.Contains("animation event Explode of state Bomb of Animator on /Soldier failed: the listener blew up"))
      << log.Joined();

  Frames(60);
  EXPECT_EQ(Calls(), (Strings{"Echo", "Say done"})) << "an event at the very end fires";
  EXPECT_EQ(animator->CurrentStateName(), "Idle") << "the end of the clip starts the transition out";
  EXPECT_EQ(animator->LeavingStateName(), "Bomb");
  EXPECT_NEAR(animator->LeavingStateTime(), 2.0, kNear) << "the ended state holds its last frame";

  // The transition lasts 0.5 s, or 30 frames, and Idle's clock runs from its start. The fade
  // therefore ends on the same frame that brings Idle to its Step event at 0.5 s.
  Frames(30);
  EXPECT_FALSE(animator->IsInTransition());
  EXPECT_EQ(animator->LeavingStateName(), "");
  EXPECT_EQ(Calls(), (Strings{"Echo", "Say done", "Step 7"})) << "the ended state fires nothing more";
  EXPECT_EQ(log.Count("animation event Explode"), 1u);
}

// Both states advance during the fade, but only the one being entered fires events. Idle starts at
// 0.2 s and passes its event at 0.5 s on frame 18 of the fade, yet no Step may show up in the
// calls.
TEST_F(AnimatorTest, ACrossFadeBlendsOverItsDurationWhileTheStateLeftPlaysOn) {
  Frames(12); // Idle at 0.2 s
  animator->CrossFade("Win", 0.5);
  EXPECT_EQ(animator->CurrentStateName(), "Win");
  EXPECT_EQ(animator->LeavingStateName(), "Idle");
  EXPECT_EQ(animator->LeavingClip(), "idle");
  EXPECT_TRUE(animator->IsInTransition());
  EXPECT_EQ(animator->TransitionWeight(), 0.0);

  // Frames since the fade began, and the weight expected then: 15 of 30 is 0.5, 27 of 30 is 0.9.
  // Frame 29 checks that the fade is not ended one frame early. The counts must rise, because the
  // loop runs only the difference to the previous entry.
  const std::pair<int, double> weights[] = {{15, 0.5}, {27, 0.9}, {29, 29.0 / 30.0}};
  int played = 0;
  for (const auto& [frames, weight] : weights) {
    Frames(frames - played);
    played = frames;
    EXPECT_NEAR(animator->TransitionWeight(), weight, kNear) << "after " << frames << " frames";
    EXPECT_TRUE(animator->IsInTransition());
    if (frames == 15) {
      // 15 frames add 0.25 s to both clocks: Idle goes from 0.2 to 0.45, Win from 0 to 0.25.
      EXPECT_NEAR(animator->LeavingStateTime(), 0.45, kNear);
      EXPECT_NEAR(animator->StateTime(), 0.25, kNear);
      // A restarted fade would put the weight back to 0, and the later entries would then be
      // missed as well.
      animator->CrossFade("Win", 0.5);
      EXPECT_NEAR(animator->TransitionWeight(), 0.5, kNear) << "fading into the state being entered does nothing";
    }
  }
  Frames(1);
  EXPECT_FALSE(animator->IsInTransition());
  EXPECT_EQ(animator->TransitionWeight(), 1.0);
  EXPECT_EQ(animator->LeavingStateName(), "");
  EXPECT_EQ(Calls(), (Strings{"Shout"})) << "an event at time 0 fires once on entering; the state left fires none";

  animator->CrossFade("Idle", 0.0);
  EXPECT_FALSE(animator->IsInTransition()) << "no duration: a switch at once";
  EXPECT_EQ(animator->CurrentStateName(), "Idle");
}

TEST_F(AnimatorTest, BooleanParametersDriveTheirTransitions) {
  EXPECT_FALSE(animator->GetBool("scope"));
  animator->SetBool("scope", true);
  EXPECT_TRUE(animator->GetBool("scope"));
  // The condition is acted on when a frame runs, so one frame is needed before the state changes.
  Frames(1);
  EXPECT_EQ(animator->CurrentStateName(), "Aim");
  EXPECT_EQ(animator->LeavingStateName(), "Idle");
  // 15 frames are the whole 0.25 s of the transition; the 10 after them give a parameter that is
  // still true the chance to trigger again.
  Frames(15);
  EXPECT_FALSE(animator->IsInTransition());
  Frames(10);
  EXPECT_EQ(animator->CurrentStateName(), "Aim") << "a held parameter does not start its transition again";

  animator->SetBool("scope", false);
  Frames(1);
  EXPECT_EQ(animator->CurrentStateName(), "Idle");
  EXPECT_EQ(animator->LeavingStateName(), "Aim");

  LogCapture log;
  animator->SetBool("sprint", true);
  EXPECT_FALSE(animator->GetBool("sprint"));
  // One message comes from the set and one from the get; an unknown parameter is not created by
  // setting it, and reads as false.
  EXPECT_EQ(log.Count("Animator on /Soldier: no parameter 'sprint'"), 2u) << log.Joined();
}

// Play differs from CrossFade in that it leaves no state fading out. Naming the current state
// without a time keeps its clock running, whereas an explicit time moves the clock even there.
TEST_F(AnimatorTest, PlaySwitchesAtOnce) {
  Frames(6);
  animator->CrossFade("Aim", 0.25);
  animator->Play("Win");
  EXPECT_EQ(animator->CurrentStateName(), "Win");
  EXPECT_FALSE(animator->IsInTransition()) << "play ends a cross-fade";
  EXPECT_EQ(animator->StateTime(), 0.0);

  Frames(30);
  animator->Play("Win");
  EXPECT_NEAR(animator->StateTime(), 0.5, kNear) << "playing the state it is in goes on";
  animator->Play("Win", 0, 0.25);
  EXPECT_NEAR(animator->StateTime(), 0.25, kNear) << "unless a time is given";
  // Win and Rest both last 1 s, so seconds and passes are the same number here; 2.5 is kept as two
  // and a half passes although Rest loops.
  animator->Play("Rest", 1, 2.5);
  EXPECT_NEAR(animator->NormalizedTime(1), 2.5, kNear);

  LogCapture log;
  // An unknown state is only logged and playback stays where it was, but a layer index out of
  // range throws.
  animator->Play("Dance");
  EXPECT_EQ(animator->CurrentStateName(), "Win");
  EXPECT_TRUE(log.Contains("Animator on /Soldier: layer 'Base' has no state 'Dance'")) << log.Joined();
  EXPECT_THROW(animator->Play("Win", 3), std::out_of_range);
}

TEST_F(AnimatorTest, SpeedAndTheEnabledFlagGovernPlayback) {
  animator->speed = 2.0f;
  // 15 frames at double speed give 15 × 2 / 60 = 0.5 s, which is enough to fire the event.
  Frames(15);
  EXPECT_NEAR(animator->StateTime(), 0.5, kNear);
  EXPECT_EQ(Calls(), (Strings{"Step 7"}));

  animator->speed = 0.0f;
  Frames(30);
  EXPECT_NEAR(animator->StateTime(), 0.5, kNear);

  animator->speed = 1.0f;
  animator->Play("Aim");
  // Disabled before any frame has run, so Aim's time must still be exactly 0 after 30 frames.
  animator->SetEnabled(false);
  Frames(30);
  EXPECT_EQ(animator->StateTime(), 0.0) << "a disabled animator holds";
  animator->SetBool("scope", true);
  animator->SetEnabled(true);
  // Checked before another frame runs: scope is now true, so the next one could already start the
  // transition from Idle to Aim.
  EXPECT_EQ(animator->CurrentStateName(), "Idle") << "enabling starts over in the default state";
  EXPECT_TRUE(animator->GetBool("scope")) << "parameters keep their values";
}

TEST_F(AnimatorTest, TimeScaleZeroFreezesAnimatorsAndGameTimeTweensButNotRealTimeTweens) {
  // The return type is spelled out as a reference; a deduced one would hand back a copy, and the
  // checks would then look at a tween that is not on the object.
  auto slide = [](const char* name, bool realTime) -> Tween& {
    Tween& t = CreateObject(name).AddComponent<Tween>();
    t.to = Tween::Value::Vector({60.0f, 0.0f, 0.0f});
    t.realTime = realTime;
    return t;
  };
  Tween& game = slide("GameSlide", false);
  Tween& real = slide("RealSlide", true);
  Time::SetScale(0.0);
  Frames(1); // both tweens start playing
  // The real-time tween covers its 60 units at one unit per frame, so it stands at 40 while the
  // game-time one has not moved.
  Frames(40);
  EXPECT_EQ(animator->StateTime(), 0.0);
  EXPECT_TRUE(Calls().empty());
  EXPECT_EQ(game.GetTransform().LocalPosition().x, 0.0f);
  EXPECT_NEAR(real.GetTransform().LocalPosition().x, 40.0f, 1e-3f);

  Time::SetScale(0.5);
  // At half scale 60 frames are 0.5 s of game time: the animator reaches its event and the game
  // tween 30 of 60 units. The real-time tween needed only 20 more frames to finish.
  Frames(60);
  EXPECT_NEAR(animator->StateTime(), 0.5, kNear);
  EXPECT_EQ(Calls(), (Strings{"Step 7"}));
  EXPECT_NEAR(game.GetTransform().LocalPosition().x, 30.0f, 1e-3f);
  EXPECT_TRUE(real.IsComplete());
}

// A missing controller is an error only when something asks for playback; plain frames run on with
// no layers.
TEST(AnimatorWithoutController, RefusesToPlayButDoesNotBreakTheFrame) {
  EngineTest test;
  Animator& animator = CreateObject("Crate").AddComponent<Animator>();
  test.engine->Run(2);
  EXPECT_EQ(animator.LayerCount(), 0);
  EXPECT_THROW(animator.Play("Open"), MissingReference);
}

TEST(AnimatorAssets, ACodeMadeAnimatorTakesAControllerPutInTheStore) {
  EngineTest test;
  auto controller = AnimatorController::Parse(kSoldier, "animators/made.json");
  // No file of this name is given to the engine, so the Load below has to be answered by what is
  // put here.
  test.engine->assets.Put<AnimatorController>("animators/made.json", controller);
  GameObject& crate = CreateObject("Crate");
  crate.AddComponent<AnimTestListener>();
  Animator& animator = crate.AddComponent<Animator>();
  animator.controller = Asset<AnimatorController>("animators/made.json",
                                                  test.engine->assets.Load<AnimatorController>("animators/made.json"));
  // This test does not use the fixture, so it has to clear the shared list itself.
  AnimTestListener::Calls().clear();
  // 31 frames go just past the event at 0.5 s and stay well short of its second pass at 1.5 s, so
  // exactly one call is expected.
  test.engine->Run(31);
  EXPECT_EQ(animator.CurrentStateName(), "Idle");
  EXPECT_EQ(AnimTestListener::Calls(), (Strings{"Step 7"}));
}

// One faulty controller and a piece of the error it must cause. The text is held by bare pointer,
// so it has to outlive the test run. withListener says whether the object also gets an
// AnimTestListener.
struct Refusal {
  const char* what;
  const char* controller;
  const char* message;
  bool withListener = true;
};

// GoogleTest finds this by argument type and prints the case's description instead of the raw
// bytes of the struct.
void PrintTo(const Refusal& r, std::ostream* os) {
  *os << r.what;
}

class RefusedController : public ::testing::TestWithParam<Refusal> {};

// The message is checked in two parts: where the controller is used (scene, object and field),
// which is the same for each case, and then the case's own text. An exception of another type is
// not caught here and fails the test.
TEST_P(RefusedController, IsRefusedWhenTheSceneLoadsWithTheFileAndTheEntry) {
  const Refusal& r = GetParam();
  EngineTest test{{{"animators/bad.json", r.controller}}};
  // AnimTestEcho is on the object in both variants; the listener is spliced in before the closing
  // brackets, with its own leading comma.
  const std::string scene = std::string(R"({ "objects": [ { "name": "Soldier", "components": [
      { "type": "Animator", "controller": "animators/bad.json" }, { "type": "AnimTestEcho" })") +
                            (r.withListener ? R"(, { "type": "AnimTestListener" })" : "") + " ] } ] }";
  try {
    BuildScene(*test.engine, scene);
    FAIL() << r.what << ": was not refused";
  } catch (const LoadError& e) {
    const std::string message = e.what();
    EXPECT_NE(message.find("scenes/test.json, object /Soldier, field Animator.controller: "), std::string::npos)
        << r.what << ": " << message;
    EXPECT_NE(message.find(r.message), std::string::npos) << r.what << ": " << message;
  }
}

// A layer with one state "Idle" of 1 s, with these events.
std::string WithEvents(const std::string& events) {
  return R"({ "layers": [ { "states": [ { "name": "Idle", "length": 1, "events": [ )" + events + " ] } ] } ] }";
}

// Named strings rather than temporaries, because the table keeps only their c_str() pointers,
// which would dangle once a temporary was gone.
const std::string kBoom = WithEvents(R"({ "time": 0.5, "call": "Boom" })");
const std::string kStepWord = WithEvents(R"({ "time": 0.5, "call": "Step", "arg": "seven" })");
const std::string kStepBare = WithEvents(R"({ "time": 0.5, "call": "Step" })");
const std::string kShoutArg = WithEvents(R"({ "time": 0.5, "call": "Shout", "arg": 1 })");
const std::string kGhost = WithEvents(R"({ "time": 0.5, "call": "Shout", "component": "Ghost" })");
// Step does exist on the listener beside it, so this is refused only if the lookup keeps to the
// named type.
const std::string kEchoStep = WithEvents(R"({ "time": 0.5, "call": "Step", "arg": 1, "component": "AnimTestEcho" })");
// WithEvents gives the clip a length of 1, so 1.5 lies past its end; an event exactly at the end
// is allowed, as Bomb's at 2.0 shows.
const std::string kLate = WithEvents(R"({ "time": 1.5, "call": "Shout" })");
// Valid in itself: it fails only on an object without the listener, since AnimTestEcho has no
// Step.
const std::string kStep = WithEvents(R"({ "time": 0.5, "call": "Step", "arg": 1 })");

// Messages are matched as substrings, so most leave out the leading file name. Indices in them
// count from 0: the second Idle is states[1]. Only the case about an object with nothing to call
// turns the listener off; the others keep it, so a lack of receivers cannot be the cause of the
// refusal.
INSTANTIATE_TEST_SUITE_P(
    Animator, RefusedController,
    ::testing::Values(
        Refusal{"an event no component type can take", kBoom.c_str(),
                "animators/bad.json, layers[0].states[0].events[0].call: no component type has an operation 'Boom'"},
        Refusal{"an argument of the wrong type", kStepWord.c_str(),
                "events[0].arg: operation 'Step' takes an argument of type int"},
        Refusal{"a missing argument", kStepBare.c_str(),
                "events[0].arg: operation 'Step' takes an argument of type int"},
        Refusal{"an argument the operation does not take", kShoutArg.c_str(), "operation 'Shout' takes no argument"},
        Refusal{"an unknown component type", kGhost.c_str(), "events[0].component: no component type is named 'Ghost'"},
        Refusal{"a component type without the operation", kEchoStep.c_str(),
                "events[0].call: component type AnimTestEcho has no operation 'Step'"},
        Refusal{"an event past the end of its clip", kLate.c_str(), "events[0].time: is past the end of the clip"},
        Refusal{"an event nothing on the object takes", kStep.c_str(),
                "the event Step of state 'Idle' in animators/bad.json has no component of /Soldier to call", false},
        Refusal{"a transition to nowhere", R"({ "layers": [ { "states": [ { "name": "Idle" } ],
                  "transitions": [ { "from": "Idle", "to": "Run" } ] } ] })",
                "layers[0].transitions[0].to: the layer has no state named 'Run'"},
        Refusal{"a transition on an unknown parameter", R"({ "layers": [ { "states": [ { "name": "Idle" },
                  { "name": "Run" } ], "transitions": [ { "from": "Idle", "to": "Run", "when": "sprint" } ] } ] })",
                "transitions[0].when: no parameter is named 'sprint'"},
        Refusal{"a transition from any state without a condition", R"({ "layers": [ { "states": [ { "name": "Idle" } ],
                  "transitions": [ { "from": "any", "to": "Idle" } ] } ] })",
                "transitions[0]: a transition from any state needs a condition"},
        Refusal{"two states of one name",
                R"({ "layers": [ { "states": [ { "name": "Idle" }, { "name": "Idle" } ] } ] })",
                "layers[0].states[1].name: a second state named 'Idle'"},
        Refusal{"a clip of no length", R"({ "layers": [ { "states": [ { "name": "Idle", "length": 0 } ] } ] })",
                "layers[0].states[0].length: should be more than 0"},
        Refusal{"an unknown default state",
                R"({ "layers": [ { "defaultState": "Run", "states": [ { "name": "Idle" } ] } ] })",
                "layers[0].defaultState: the layer has no state named 'Run'"},
        Refusal{"a misspelt key", R"({ "layers": [ { "states": [ { "name": "Idle", "lenght": 2 } ] } ] })",
                "layers[0].states[0]: unknown key 'lenght' in a state"},
        Refusal{"a parameter that is not a bool",
                R"({ "parameters": { "scope": 1 }, "layers": [ { "states": [ { "name": "Idle" } ] } ] })",
                "parameters.scope: should be true or false"},
        Refusal{"no layers", R"({ "layers": [] })",
                "animators/bad.json, layers: should be a list of at least one layer"},
        Refusal{"broken JSON", R"({ "layers": [ )", "animators/bad.json: not valid JSON"}));

} // namespace
} // namespace enginetest
