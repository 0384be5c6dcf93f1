/*
 * Pins down the frame on which a waiting routine or a deferred call goes on, and what becomes of
 * routines that are nested, stopped or faulty or that lose their component. An engine is made for
 * each run and stepped by hand; at 60 frames a second the expected times are whole numbers of
 * frames. Routine bodies and callbacks write frame numbers and notes into locals of the test,
 * which the test compares after stepping. FramesToResume starts a wait at a chosen point of a
 * frame for the two tables that vary that point.
 */
#include "EngineTestSupport.h"

#include "platform/engine/Log.h"

#include <gtest/gtest.h>

namespace enginetest {
namespace {

// Frames from the start of a routine's wait to the frame on which it resumes.
struct Timing {
  const char* what;
  double scale;
  std::function<WaitAwaiter()> wait;
  int expectedFrames; // -1: still waiting after 10 s of real time
};

class RoutineTiming : public ::testing::TestWithParam<Timing> {};

TEST_P(RoutineTiming, ResumesOnTheExpectedFrame) {
  const Timing& t = GetParam();
  EngineTest test;
  Probe& probe = CreateObject("Waiter").AddComponent<Probe>();
  Time::SetScale(t.scale);
  test.engine->Step(); // the new scale applies from this frame on
  // 0 stands for "not resumed yet". The step above has already counted a frame, so a real frame
  // number cannot be 0 here.
  std::uint64_t startFrame = 0, endFrame = 0;
  // The lambda is kept in a named local because a coroutine reaches its captures through the
  // lambda object, which must still exist when a later step resumes the body.
  auto body = [&]() -> Routine {
    startFrame = Time::FrameCount();
    co_await t.wait();
    endFrame = Time::FrameCount();
  };
  probe.StartRoutine(body());
  // 600 steps are 10 s at 60 frames a second, well past the longest wait expected to end, 240
  // frames.
  for (int i = 0; i < 600 && endFrame == 0; ++i) {
    test.engine->Step();
  }
  if (t.expectedFrames < 0) {
    EXPECT_EQ(endFrame, 0u) << t.what;
  } else {
    EXPECT_EQ(static_cast<int>(endFrame - startFrame), t.expectedFrames) << t.what;
  }
}

// A frame adds scale/60 game seconds. WaitSeconds(1) at 0.25 needs 1 / (0.25/60) = 240 frames; at
// 1e-10 it would need 6e11, far beyond the loop, so it is listed as -1. WaitScaled(1) at 0.25 is
// 0.25 game seconds long, which makes 60 frames again.
INSTANTIATE_TEST_SUITE_P(
    Waits, RoutineTiming,
    ::testing::Values(
        // wait 1·ts lasts one real second (60 frames) at any time scale but 0, where it is a wait of 0.
        Timing{"1·ts at 1", 1.0, [] { return WaitScaled(1); }, 60},
        Timing{"1·ts at 0.25", 0.25, [] { return WaitScaled(1); }, 60},
        Timing{"1·ts at 1e-10", 1e-10, [] { return WaitScaled(1); }, 60},
        Timing{"2.5·ts at 1e-10", 1e-10, [] { return WaitScaled(2.5); }, 150},
        Timing{"1·ts at 0", 0.0, [] { return WaitScaled(1); }, 1},
        // game seconds stretch with the time scale
        Timing{"1 s at 1", 1.0, [] { return WaitSeconds(1); }, 60},
        Timing{"1 s at 0.25", 0.25, [] { return WaitSeconds(1); }, 240},
        Timing{"1 s at 0", 0.0, [] { return WaitSeconds(1); }, -1},
        Timing{"1 s at 1e-10", 1e-10, [] { return WaitSeconds(1); }, -1},
        // a wait of 0 and the next frame take exactly one frame
        Timing{"0 s at 1", 1.0, [] { return WaitSeconds(0); }, 1},
        Timing{"0 s at 0", 0.0, [] { return WaitSeconds(0); }, 1},
        Timing{"next frame at 1e-10", 1e-10, [] { return NextFrame(); }, 1},
        // real seconds ignore the time scale
        Timing{"1 real s at 0.25", 0.25, [] { return WaitRealSeconds(1); }, 60},
        Timing{"1 real s at 0", 0.0, [] { return WaitRealSeconds(1); }, 60},
        Timing{"1 real s at 1e-10", 1e-10, [] { return WaitRealSeconds(1); }, 60}));

// Where in its frame a wait begins. The frame it begins on has already been counted,
// so wherever that is, the wait counts from the next frame on.
enum class Begins { BetweenFrames, InAnUpdate, InARoutine, InALateUpdate, AtTheEndOfAFrame };

// gtest prints parameters through this function, which it finds because it stands in the namespace
// of Begins.
void PrintTo(Begins b, std::ostream* os) {
  // Indexed by the enumerator's value, so the texts must keep the order of Begins, and a new
  // enumerator needs a text here.
  static const char* const names[] = {"between frames", "in an update", "in a routine", "in a late update",
                                      "at the end of a frame"};
  *os << names[static_cast<int>(b)];
}

// Begins `wait` at `where` (at time scale `scale`) and steps until the routine resumes;
// the frames from the one the wait began on to the one it resumed on, or -1 when it is
// still waiting after 600 frames.
int FramesToResume(Begins where, double scale, const std::function<WaitAwaiter()>& wait) {
  EngineTest test;
  Probe& probe = CreateObject("Waiter").AddComponent<Probe>();
  Time::SetScale(scale);
  test.engine->Step(); // the new scale applies from this frame on
  std::uint64_t began = 0, resumed = 0;
  auto body = [&]() -> Routine {
    // These two cases first wait to be resumed at the wanted point of a frame, so the wait under
    // test begins there. In the other cases the body runs straight on from StartRoutine, and the
    // place of that call decides where the wait begins.
    if (where == Begins::InARoutine) {
      co_await NextFrame();
    } else if (where == Begins::AtTheEndOfAFrame) {
      co_await EndOfFrame();
    }
    // Read after the lead-in wait, so the frames spent on that are not part of the result.
    began = Time::FrameCount();
    co_await wait();
    resumed = Time::FrameCount();
  };
  // The callbacks are called on each frame. Without this flag every update would start another
  // routine and overwrite began.
  bool started = false;
  auto startOnce = [&](Probe& p) {
    if (!started) {
      started = true;
      p.StartRoutine(body());
    }
  };
  if (where == Begins::InAnUpdate) {
    probe.onUpdate = startOnce;
  } else if (where == Begins::InALateUpdate) {
    probe.onLateUpdate = startOnce;
  } else {
    probe.StartRoutine(body());
  }
  for (int i = 0; i < 600 && resumed == 0; ++i) {
    test.engine->Step();
  }
  // Tells a wait that never began from one that never ended, as both would return -1.
  EXPECT_NE(began, 0u);
  return resumed == 0 ? -1 : static_cast<int>(resumed - began);
}

// A wait resumes on the first frame by which the time counted since it began reaches
// its length, and never on the frame it began on.
struct Resume {
  const char* what;
  double scale;
  std::function<WaitAwaiter()> wait;
  int frames; // at 60 frames a second
};

// Prints only the label, so that a failing case can be recognised by its text.
void PrintTo(const Resume& r, std::ostream* os) {
  *os << r.what;
}

class ResumeFrame : public ::testing::TestWithParam<std::tuple<Begins, Resume>> {};

TEST_P(ResumeFrame, IsTheFirstOnWhichTheWaitIsOver) {
  const auto& [where, r] = GetParam();
  EXPECT_EQ(FramesToResume(where, r.scale, r.wait), r.frames) << r.what;
}

// Each length is paired with each starting point and has one expected count, so the place where a
// wait begins must make no difference. Part frames round up: 0.51 s is 30.6 frames and takes 31.
// Exact lengths must not: 0.5 s takes 30, and at scale 0.25 it takes 30 / 0.25 = 120.
INSTANTIATE_TEST_SUITE_P(
    Waits, ResumeFrame,
    ::testing::Combine(::testing::Values(Begins::BetweenFrames, Begins::InAnUpdate, Begins::InARoutine,
                                         Begins::InALateUpdate, Begins::AtTheEndOfAFrame),
                       ::testing::Values(Resume{"next frame", 1.0, [] { return NextFrame(); }, 1},
                                         Resume{"a condition that holds", 1.0,
                                                [] { return WaitUntil([] { return true; }); }, 1},
                                         Resume{"0 s", 1.0, [] { return WaitSeconds(0); }, 1},
                                         Resume{"one frame's length", 1.0, [] { return WaitSeconds(1.0 / 60.0); }, 1},
                                         Resume{"0.5 s", 1.0, [] { return WaitSeconds(0.5); }, 30},
                                         Resume{"0.49 s: 29.4 frames", 1.0, [] { return WaitSeconds(0.49); }, 30},
                                         Resume{"0.51 s: 30.6 frames", 1.0, [] { return WaitSeconds(0.51); }, 31},
                                         Resume{"0.5 s at 0.25", 0.25, [] { return WaitSeconds(0.5); }, 120},
                                         Resume{"0.5·ts at 0.25", 0.25, [] { return WaitScaled(0.5); }, 30},
                                         Resume{"0.51·ts at 0.25", 0.25, [] { return WaitScaled(0.51); }, 31},
                                         Resume{"0.5·ts at 1e-10", 1e-10, [] { return WaitScaled(0.5); }, 30},
                                         Resume{"1·ts at 0", 0.0, [] { return WaitScaled(1); }, 1},
                                         Resume{"0.5 real s at 0.25", 0.25, [] { return WaitRealSeconds(0.5); }, 30},
                                         Resume{"0.51 real s at 0", 0.0, [] { return WaitRealSeconds(0.51); }, 31})));

// An end-of-frame wait begun before the end of a frame resumes at the end of that same
// frame; begun between frames or at the end of a frame, at the end of the next one.
struct EndOfFrameCase {
  Begins where;
  int frames;
};

class EndOfFrameResume : public ::testing::TestWithParam<EndOfFrameCase> {};

TEST_P(EndOfFrameResume, IsThisFrameUnlessItsEndHasComeOrPassed) {
  const EndOfFrameCase& c = GetParam();
  // 0 is a real result here: began and resumed are then the same frame number, which is not 0, so
  // FramesToResume does not take it for a wait still going on.
  EXPECT_EQ(FramesToResume(c.where, 1.0, [] { return EndOfFrame(); }), c.frames);
}

// Between frames, the frame last counted has already ended, so the wait lasts to the end of the
// next one: 1.
INSTANTIATE_TEST_SUITE_P(Waits, EndOfFrameResume,
                         ::testing::Values(EndOfFrameCase{Begins::BetweenFrames, 1},
                                           EndOfFrameCase{Begins::InAnUpdate, 0}, EndOfFrameCase{Begins::InARoutine, 0},
                                           EndOfFrameCase{Begins::InALateUpdate, 0},
                                           EndOfFrameCase{Begins::AtTheEndOfAFrame, 1}));

TEST(Routine, AScaledWaitKeepsTheLengthItHadWhenItBeganWhenTheScaleChanges) {
  EngineTest test;
  Probe& probe = CreateObject("Waiter").AddComponent<Probe>();
  std::uint64_t resumed = 0;
  auto body = [&]() -> Routine {
    co_await WaitScaled(0.5); // 0.5 game seconds: 30 frames at time scale 1
    resumed = Time::FrameCount();
  };
  probe.StartRoutine(body());
  test.engine->Run(10); // 10 frames = 1/6 s counted
  Time::SetScale(0.5);  // the other 1/3 s takes 40 frames at half speed
  // After 49 frames 10/60 + 39/120 = 0.492 s have been counted, just short of 0.5. Frame 50
  // completes it. If the length followed the new scale it would shrink to 0.25 s and the routine
  // would resume on frame 20.
  test.engine->Run(39);
  EXPECT_EQ(resumed, 0u);
  test.engine->Step();
  EXPECT_EQ(resumed, 50u);
}

TEST(Routine, RunsAtOnceToItsFirstWait) {
  EngineTest test;
  Probe& probe = CreateObject("R").AddComponent<Probe>();
  int steps = 0;
  auto body = [&]() -> Routine {
    ++steps;
    co_await NextFrame();
    ++steps;
  };
  RoutineHandle handle = probe.StartRoutine(body());
  // No frame has been stepped yet, so this first step was taken inside StartRoutine.
  EXPECT_EQ(steps, 1);
  EXPECT_TRUE(handle.IsRunning());
  test.engine->Step();
  EXPECT_EQ(steps, 2);
  EXPECT_FALSE(handle.IsRunning());
}

TEST(Routine, AdvancesAtMostOneStepPerFrame) {
  EngineTest test;
  Probe& probe = CreateObject("R").AddComponent<Probe>();
  std::vector<std::uint64_t> frames;
  auto body = [&]() -> Routine {
    for (int i = 0; i < 5; ++i) {
      co_await WaitSeconds(0.001); // shorter than a frame
      frames.push_back(Time::FrameCount());
    }
  };
  probe.StartRoutine(body());
  test.engine->Run(10);
  // A frame of 1/60 s is longer than sixteen of these waits, but the time left over is not passed
  // on to the next wait, so five waits take five frames.
  EXPECT_EQ(frames, (std::vector<std::uint64_t>{1, 2, 3, 4, 5}));
}

TEST(Routine, WaitUntilLooksOnceAFrameFromTheNextFrame) {
  EngineTest test;
  Probe& probe = CreateObject("R").AddComponent<Probe>();
  bool open = true;
  int looks = 0;
  std::uint64_t resumed = 0;
  auto body = [&]() -> Routine {
    co_await WaitUntil([&] {
      ++looks;
      return open;
    });
    resumed = Time::FrameCount();
  };
  probe.StartRoutine(body());
  // Reaching the wait does not try the condition, even though it already holds.
  EXPECT_EQ(looks, 0);
  test.engine->Step();
  EXPECT_EQ(resumed, 1u);
  EXPECT_EQ(looks, 1);

  // The body reads these by reference, so setting them back is enough to use it for a second run.
  open = false;
  looks = 0;
  resumed = 0;
  probe.StartRoutine(body());
  test.engine->Run(3);
  EXPECT_EQ(looks, 3);
  EXPECT_EQ(resumed, 0u);
  open = true;
  // Frame 1 went to the first run and frames 2 to 4 to the three failed looks, so this is frame 5.
  test.engine->Step();
  EXPECT_EQ(resumed, 5u);
}

TEST(Routine, AConditionThatDestroysItsOwnComponentEndsTheRoutineSafely) {
  EngineTest test;
  Probe& probe = CreateObject("R").AddComponent<Probe>();
  int looks = 0;
  // The pointers are passed as parameters, which a coroutine keeps in its own frame, so the body
  // does not lean on captures of the lambda.
  auto body = [](Probe* self, int* seen) -> Routine {
    const std::string why = "a condition too big to be kept inside the function object";
    // Holds its own copy of why, so reading the text after Destroy requires that the condition
    // object outlasts the routine's owner until the call returns.
    auto destroysItsOwner = [self, seen, why] {
      Destroy(self);                             // the routine's own component goes while its condition runs
      *seen += static_cast<int>(why.size() > 0); // and the condition still reads its captures
      return false;
    };
    co_await WaitUntil(destroysItsOwner);
  };
  RoutineHandle handle = probe.StartRoutine(body(&probe, &looks));
  test.engine->Run(3);
  // The condition returns false and would be asked on each of the three frames. One look shows
  // that the routine ended with its component.
  EXPECT_EQ(looks, 1);
  EXPECT_FALSE(handle.IsRunning());
}

TEST(Routine, StoppedWhileWaitingOnANamedConditionThatHoldsAReference) {
  EngineTest test;
  Probe& probe = CreateObject("R").AddComponent<Probe>();
  const Ref<GameObject> other = &CreateObject("Other");
  auto body = [](Ref<GameObject> target) -> Routine {
    // The condition holds a second reference beside the parameter, and both have to be released
    // when the routine ends. Its target stays alive, so the wait cannot end by itself before probe
    // is destroyed.
    auto gone = [target] { return !target; };
    co_await WaitUntil(gone);
  };
  RoutineHandle handle = probe.StartRoutine(body(other));
  test.engine->Run(2);
  Destroy(&probe); // the routine ends while it waits; nothing it holds is released twice
  test.engine->Run(2);
  EXPECT_FALSE(handle.IsRunning());
  EXPECT_TRUE(other);
}

TEST(Routine, WaitsForANestedRoutineAndForAHandle) {
  EngineTest test;
  Probe& probe = CreateObject("R").AddComponent<Probe>();
  std::vector<std::string> order;
  // name is taken by value because the routine reads it frames later, when a string made for the
  // call to StartRoutine is long gone.
  auto inner = [&](std::string name, int frames) -> Routine {
    for (int i = 0; i < frames; ++i) {
      co_await NextFrame();
    }
    order.push_back(name + " done");
  };
  // Five waits of one frame end this routine on frame 5. The outer one spends two frames on
  // "nested", comes to its wait for this handle still on frame 2, and goes on in the same frame in
  // which this routine ends.
  RoutineHandle separate = probe.StartRoutine(inner("separate", 5));
  auto outer = [&]() -> Routine {
    co_await inner("nested", 2);
    order.push_back("after nested");
    co_await inner("instant", 0); // ends at once: no frame is lost
    order.push_back("after instant " + std::to_string(Time::FrameCount()));
    // The handle belongs to a routine that runs by itself, so this only waits for its end.
    // Awaiting a Routine, as above, runs it as part of the outer one.
    co_await separate;
    order.push_back("after separate " + std::to_string(Time::FrameCount()));
  };
  probe.StartRoutine(outer());
  test.engine->Run(8);
  EXPECT_EQ(order, (std::vector<std::string>{"nested done", "after nested", "instant done", "after instant 2",
                                             "separate done", "after separate 5"}));
}

TEST(Routine, StopByHandleAndStopAll) {
  EngineTest test;
  Probe& probe = CreateObject("R").AddComponent<Probe>();
  RoutineHandle a = probe.StartRoutine(probe.CountFrames());
  test.engine->Run(3);
  EXPECT_EQ(probe.count, 3);
  probe.StopRoutine(a);
  EXPECT_FALSE(a.IsRunning());
  test.engine->Run(3);
  EXPECT_EQ(probe.count, 3);

  probe.StartRoutine(probe.CountFrames());
  probe.StartRoutine(probe.CountFrames());
  test.engine->Step();
  // Two counting routines add one each in a single frame: 3 + 2 = 5.
  EXPECT_EQ(probe.count, 5);
  probe.StopAllRoutines();
  test.engine->Run(3);
  EXPECT_EQ(probe.count, 5);
  // Stopped routines must also leave the scheduler, which an unchanged count alone would not show.
  EXPECT_EQ(test.engine->scheduler.RunningRoutines(), 0u);
}

TEST(Routine, StoppingTheOuterRoutineStopsTheOneItRunsInside) {
  EngineTest test;
  Probe& probe = CreateObject("R").AddComponent<Probe>();
  // Only the outer routine has a handle, so stopping that one has to reach the counting routine
  // inside it.
  auto outer = [&]() -> Routine { co_await probe.CountFrames(); };
  RoutineHandle handle = probe.StartRoutine(outer());
  test.engine->Run(2);
  probe.StopRoutine(handle);
  test.engine->Run(2);
  EXPECT_EQ(probe.count, 2);
  EXPECT_EQ(test.engine->scheduler.RunningRoutines(), 0u);
}

TEST(Routine, AFaultEndsThatRoutineOnlyAndTheGameGoesOn) {
  EngineTest test;
  GameObject& object = CreateObject("Faulty");
  Probe& probe = object.AddComponent<Probe>();
  Probe& bystander = CreateObject("Bystander").AddComponent<Probe>();
  bystander.StartRoutine(bystander.CountFrames());
  int updates = 0;
  bystander.onUpdate = [&](Probe&) { ++updates; };
  const std::vector<float> authored{1.0f, 2.0f, 3.0f};
  std::vector<int> reached;
  // The loop has no end of its own. Frames 1 to 3 read the three values; on frame 4 i is 3 and
  // at() throws std::out_of_range, which is the fault the test needs.
  auto readBeyond = [&]() -> Routine {
    for (std::size_t i = 0;; ++i) {
      co_await NextFrame();
      reached.push_back(static_cast<int>(authored.at(i)));
    }
  };
  LogCapture log;
  RoutineHandle handle = probe.StartRoutine(readBeyond());
  test.engine->Run(6);
  EXPECT_EQ(reached, (std::vector<int>{1, 2, 3}));
  EXPECT_FALSE(handle.IsRunning());
  EXPECT_EQ(log.Count("routine of Probe on /Faulty failed"), 1u) << log.Joined();
  EXPECT_TRUE(log.Contains("[frame 4 ")) << log.Joined();
  // The bystander's routine and its update both ran on all six frames, including frame 4 with the
  // fault and those after it.
  EXPECT_EQ(bystander.count, 6);
  EXPECT_EQ(updates, 6);
}

TEST(Routine, AFaultInANestedRoutineEndsTheCallerThereAndIsLoggedOnce) {
  EngineTest test;
  Probe& probe = CreateObject("Caller").AddComponent<Probe>();
  std::vector<std::string> steps;
  auto inner = [&]() -> Routine {
    co_await NextFrame();
    steps.push_back("inner");
    throw std::out_of_range("list index 3 of 3");
  };
  auto outer = [&]() -> Routine {
    // The inner fault comes out of this co_await as an exception. outer does not catch it and so
    // ends here as well; logging it at each level would make the count below 2.
    co_await inner();
    steps.push_back("outer went on"); // never reached
  };
  LogCapture log;
  RoutineHandle handle = probe.StartRoutine(outer());
  test.engine->Run(3);
  EXPECT_EQ(steps, std::vector<std::string>{"inner"});
  EXPECT_FALSE(handle.IsRunning());
  EXPECT_EQ(log.Count("list index 3 of 3"), 1u) << log.Joined();
}

TEST(DeferredCall, RunsOnceAfterItsDelayInGameTimeAndCanBeCancelled) {
  EngineTest test;
  Probe& probe = CreateObject("Caller").AddComponent<Probe>();
  // Without a function, the name picks an operation of the component, whose run shows up as a
  // "Poke" event. The next call brings its own function.
  probe.CallLater("Poke", 0.5);
  probe.CallLater("tick", 0.25, [&] { ++probe.count; });
  EXPECT_TRUE(probe.IsCallPending("Poke"));
  test.engine->Run(14);
  EXPECT_EQ(probe.count, 0);
  test.engine->Step(); // 15 frames = 0.25 s
  EXPECT_EQ(probe.count, 1);
  // 15 + 14 = 29 frames, one short of the 30 that 0.5 s takes, so no Poke may be among the events
  // yet.
  test.engine->Run(14);
  EXPECT_TRUE(EventsOf("Caller") == (std::vector<std::string>{"Create", "Enable", "Start"}));
  test.engine->Step(); // 30 frames
  EXPECT_EQ(EventsOf("Caller").back(), "Poke");
  EXPECT_FALSE(probe.IsCallPending("Poke"));

  probe.CallLater("Poke", 0.1);
  probe.CancelCall("Poke");
  // 0.1 s is 6 frames, so 30 leave ample time for a call that was not cancelled. The one event
  // counted below comes from the earlier call.
  test.engine->Run(30);
  EXPECT_EQ(std::count(Events().begin(), Events().end(), "Poke Caller"), 1);
}

// A call deferred from inside a frame counts its delay from the next frame on, as a
// wait does: never on the frame it was made in.
struct DeferredFrom {
  Begins where;
  double delay;
  int frames;
};

// Goes through the PrintTo of Begins, so both tables name a starting point in the same words.
void PrintTo(const DeferredFrom& c, std::ostream* os) {
  PrintTo(c.where, os);
  *os << ", " << c.delay << " s";
}

class DeferredCallFrame : public ::testing::TestWithParam<DeferredFrom> {};

TEST_P(DeferredCallFrame, IsTheFirstOnWhichItsDelayIsOver) {
  const DeferredFrom& c = GetParam();
  EngineTest test;
  Probe& probe = CreateObject("Caller").AddComponent<Probe>();
  // Counts a first frame, so that made == 0 can mean that nothing has been deferred yet.
  test.Step();
  std::uint64_t made = 0, ran = 0;
  auto defer = [&](Probe& p) {
    // The update callbacks return here on each frame; only the first visit may defer the call, or
    // made would move on with the frames.
    if (made == 0) {
      made = Time::FrameCount();
      p.CallLater("note", c.delay, [&] { ran = Time::FrameCount(); });
    }
  };
  if (c.where == Begins::InAnUpdate) {
    probe.onUpdate = defer;
  } else if (c.where == Begins::InALateUpdate) {
    probe.onLateUpdate = defer;
  } else {
    defer(probe);
  }
  for (int i = 0; i < 120 && ran == 0; ++i) {
    test.Step();
  }
  ASSERT_NE(made, 0u);
  EXPECT_EQ(static_cast<int>(ran - made), c.frames);
}

// A delay of 0 still takes one frame, and 0.51 s is 30.6 frames, which rounds up to 31.
INSTANTIATE_TEST_SUITE_P(
    Calls, DeferredCallFrame,
    ::testing::Values(DeferredFrom{Begins::BetweenFrames, 0.0, 1}, DeferredFrom{Begins::InAnUpdate, 0.0, 1},
                      DeferredFrom{Begins::InALateUpdate, 0.0, 1}, DeferredFrom{Begins::BetweenFrames, 0.5, 30},
                      DeferredFrom{Begins::InAnUpdate, 0.5, 30}, DeferredFrom{Begins::InALateUpdate, 0.5, 30},
                      DeferredFrom{Begins::InAnUpdate, 0.51, 31}));

TEST(DeferredCall, FollowsTheTimeScaleAndItsFaultsAreLogged) {
  EngineTest test;
  Probe& probe = CreateObject("Caller").AddComponent<Probe>();
  Time::SetScale(0.5);
  // Lets the new scale take effect before the call is made, so its whole delay is counted at half
  // speed.
  test.engine->Step();
  probe.CallLater("boom", 0.5, [] { throw std::runtime_error("no such panel"); });
  LogCapture log;
  // At scale 0.5 a frame adds 1/120 s, so 0.5 s takes 60 frames and nothing may be logged after
  // 59.
  test.engine->Run(59);
  EXPECT_FALSE(log.Contains("no such panel"));
  test.engine->Step();
  EXPECT_TRUE(log.Contains("deferred call boom of Probe on /Caller failed: no such panel")) << log.Joined();
  // The refusal comes when the call is deferred, not a second later when it would be due.
  EXPECT_THROW(probe.CallLater("SetCount", 1.0), std::invalid_argument); // it takes an argument
}

} // namespace
} // namespace enginetest
