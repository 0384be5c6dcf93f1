#include "EngineTestSupport.h"

#include <gtest/gtest.h>

namespace enginetest {
namespace {

enum Stage { Update, Routines, LateUpdate, EndOfFrameStage, StageCount };
const char* const kStageNames[] = {"update", "routine", "late update", "end of frame"};

// Runs `act` in one stage of frame 3 and `look` in every stage of frames 3 and 4.
// `look` returns what it sees; the result is what each stage saw on frame 3.
struct Watch {
  std::array<int, StageCount> seenOnFrame3{};
};

void Drive(EngineTest& test, Stage actIn, const std::function<void()>& act,
           const std::vector<std::function<int()>>& looks, std::vector<Watch>& watches) {
  watches.assign(looks.size(), Watch{});
  Probe& actor = CreateObject("Actor").AddComponent<Probe>();
  Probe& watcher = CreateObject("Watcher").AddComponent<Probe>();
  auto atFrame3 = [] { return Time::FrameCount() == 3; };
  auto inStage = [&](Stage s) {
    if (atFrame3() && s == actIn) {
      act();
    }
  };
  auto record = [&](Stage s) {
    if (atFrame3()) {
      for (std::size_t i = 0; i < looks.size(); ++i) {
        watches[i].seenOnFrame3[s] = looks[i]();
      }
    }
  };
  // The actor comes first in hierarchy order, so in its own stage it acts before the
  // watcher looks; a stage is "after" only when later in the frame.
  actor.onUpdate = [&](Probe&) { inStage(Update); };
  actor.onLateUpdate = [&](Probe&) { inStage(LateUpdate); };
  watcher.onUpdate = [&](Probe&) { record(Update); };
  watcher.onLateUpdate = [&](Probe&) { record(LateUpdate); };
  // A routine that runs `step` every frame, with the routines or at the end of the frame.
  auto everyFrame = [](std::function<void()> step, bool atEnd) -> Routine {
    while (true) {
      if (atEnd) {
        co_await EndOfFrame();
      } else {
        co_await NextFrame();
      }
      step();
    }
  };
  actor.StartRoutine(everyFrame([&] { inStage(Routines); }, false));
  actor.StartRoutine(everyFrame([&] { inStage(EndOfFrameStage); }, true));
  watcher.StartRoutine(everyFrame([&] { record(Routines); }, false));
  watcher.StartRoutine(everyFrame([&] { record(EndOfFrameStage); }, true));
  test.engine->Run(4);
}

// Which stages of the same frame see a change made in a stage: later stages do,
// earlier ones only on the next frame.
TEST(FrameOrder, AChangeIsSeenByTheStagesAfterItInTheSameFrame) {
  // rows: where the change is made; columns: update, routine, late update, end of frame
  const bool expected[StageCount][StageCount] = {
      /* update       */ {true, true, true, true},
      /* routine      */ {false, true, true, true},
      /* late update  */ {false, false, true, true},
      /* end of frame */ {false, false, false, true},
  };
  for (int w = 0; w < StageCount; ++w) {
    EngineTest test;
    int value = 0;
    std::vector<Watch> watch;
    Drive(
        test, static_cast<Stage>(w), [&] { value = 1; }, {[&] { return value; }}, watch);
    for (int s = 0; s < StageCount; ++s) {
      EXPECT_EQ(watch[0].seenOnFrame3[s] == 1, expected[w][s])
          << "changed in " << kStageNames[w] << ", seen in " << kStageNames[s];
    }
  }
}

// A destruction empties references at once, but the object leaves its parent's
// list of children only at the very end of the frame, after end-of-frame routines.
TEST(FrameOrder, DestructionEmptiesReferencesAtOnceAndRemovesAtTheEndOfTheFrame) {
  for (int w = 0; w < StageCount; ++w) {
    EngineTest test;
    GameObject& holder = CreateObject("Holder");
    Ref<GameObject> doomed = &holder.AddChild("Doomed");
    std::vector<Watch> watch; // [0] the reference holds, [1] children listed
    Drive(
        test, static_cast<Stage>(w), [&] { Destroy(doomed); },
        {[&] { return doomed ? 1 : 0; }, [&] { return static_cast<int>(holder.ChildCount()); }}, watch);
    EXPECT_EQ(holder.ChildCount(), 0u);
    for (int s = 0; s < StageCount; ++s) {
      EXPECT_EQ(watch[0].seenOnFrame3[s] == 0, s >= w)
          << "destroyed in " << kStageNames[w] << ", looked in " << kStageNames[s];
      EXPECT_EQ(watch[1].seenOnFrame3[s], 1) << "destroyed in " << kStageNames[w] << ", counted in " << kStageNames[s];
    }
  }
}

TEST(FrameOrder, FixedStepsComeBeforeUpdatesAndFollowGameTime) {
  EngineTest test;
  struct Stepper : Probe {
    int fixed = 0;
    std::vector<int> fixedSeenByUpdate;
    void OnFixedStep() override { ++fixed; }
  };
  auto& s = CreateObject("Stepper").AddComponent<Stepper>();
  s.onUpdate = [&](Probe&) { s.fixedSeenByUpdate.push_back(s.fixed); };
  Time::SetFixedDeltaTime(1.0 / 30.0);
  test.engine->Run(6); // one fixed step every second frame, from frame 2 on
  EXPECT_EQ(s.fixedSeenByUpdate, (std::vector<int>{0, 1, 1, 2, 2, 3}));
  Time::SetScale(0.0);
  test.engine->Run(6);
  EXPECT_EQ(s.fixed, 3);
}

} // namespace
} // namespace enginetest
