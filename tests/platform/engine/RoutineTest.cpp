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
  std::uint64_t startFrame = 0, endFrame = 0;
  auto body = [&]() -> Routine {
    startFrame = Time::FrameCount();
    co_await t.wait();
    endFrame = Time::FrameCount();
  };
  probe.StartRoutine(body());
  for (int i = 0; i < 600 && endFrame == 0; ++i) {
    test.engine->Step();
  }
  if (t.expectedFrames < 0) {
    EXPECT_EQ(endFrame, 0u) << t.what;
  } else {
    EXPECT_EQ(static_cast<int>(endFrame - startFrame), t.expectedFrames) << t.what;
  }
}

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
  EXPECT_EQ(looks, 0);
  test.engine->Step();
  EXPECT_EQ(resumed, 1u);
  EXPECT_EQ(looks, 1);

  open = false;
  looks = 0;
  resumed = 0;
  probe.StartRoutine(body());
  test.engine->Run(3);
  EXPECT_EQ(looks, 3);
  EXPECT_EQ(resumed, 0u);
  open = true;
  test.engine->Step();
  EXPECT_EQ(resumed, 5u);
}

TEST(Routine, AConditionThatDestroysItsOwnComponentEndsTheRoutineSafely) {
  EngineTest test;
  Probe& probe = CreateObject("R").AddComponent<Probe>();
  int looks = 0;
  auto body = [](Probe* self, int* seen) -> Routine {
    const std::string why = "a condition too big to be kept inside the function object";
    auto destroysItsOwner = [self, seen, why] {
      Destroy(self);                             // the routine's own component goes while its condition runs
      *seen += static_cast<int>(why.size() > 0); // and the condition still reads its captures
      return false;
    };
    co_await WaitUntil(destroysItsOwner);
  };
  RoutineHandle handle = probe.StartRoutine(body(&probe, &looks));
  test.engine->Run(3);
  EXPECT_EQ(looks, 1);
  EXPECT_FALSE(handle.IsRunning());
}

TEST(Routine, StoppedWhileWaitingOnANamedConditionThatHoldsAReference) {
  EngineTest test;
  Probe& probe = CreateObject("R").AddComponent<Probe>();
  const Ref<GameObject> other = &CreateObject("Other");
  auto body = [](Ref<GameObject> target) -> Routine {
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
  auto inner = [&](std::string name, int frames) -> Routine {
    for (int i = 0; i < frames; ++i) {
      co_await NextFrame();
    }
    order.push_back(name + " done");
  };
  RoutineHandle separate = probe.StartRoutine(inner("separate", 5));
  auto outer = [&]() -> Routine {
    co_await inner("nested", 2);
    order.push_back("after nested");
    co_await inner("instant", 0); // ends at once: no frame is lost
    order.push_back("after instant " + std::to_string(Time::FrameCount()));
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
  EXPECT_EQ(probe.count, 5);
  probe.StopAllRoutines();
  test.engine->Run(3);
  EXPECT_EQ(probe.count, 5);
  EXPECT_EQ(test.engine->scheduler.RunningRoutines(), 0u);
}

TEST(Routine, StoppingTheOuterRoutineStopsTheOneItRunsInside) {
  EngineTest test;
  Probe& probe = CreateObject("R").AddComponent<Probe>();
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
  probe.CallLater("Poke", 0.5);
  probe.CallLater("tick", 0.25, [&] { ++probe.count; });
  EXPECT_TRUE(probe.IsCallPending("Poke"));
  test.engine->Run(14);
  EXPECT_EQ(probe.count, 0);
  test.engine->Step(); // 15 frames = 0.25 s
  EXPECT_EQ(probe.count, 1);
  test.engine->Run(14);
  EXPECT_TRUE(EventsOf("Caller") == (std::vector<std::string>{"Create", "Enable", "Start"}));
  test.engine->Step(); // 30 frames
  EXPECT_EQ(EventsOf("Caller").back(), "Poke");
  EXPECT_FALSE(probe.IsCallPending("Poke"));

  probe.CallLater("Poke", 0.1);
  probe.CancelCall("Poke");
  test.engine->Run(30);
  EXPECT_EQ(std::count(Events().begin(), Events().end(), "Poke Caller"), 1);
}

TEST(DeferredCall, FollowsTheTimeScaleAndItsFaultsAreLogged) {
  EngineTest test;
  Probe& probe = CreateObject("Caller").AddComponent<Probe>();
  Time::SetScale(0.5);
  test.engine->Step();
  probe.CallLater("boom", 0.5, [] { throw std::runtime_error("no such panel"); });
  LogCapture log;
  test.engine->Run(59);
  EXPECT_FALSE(log.Contains("no such panel"));
  test.engine->Step();
  EXPECT_TRUE(log.Contains("deferred call boom of Probe on /Caller failed: no such panel")) << log.Joined();
  EXPECT_THROW(probe.CallLater("SetCount", 1.0), std::invalid_argument); // it takes an argument
}

} // namespace
} // namespace enginetest
