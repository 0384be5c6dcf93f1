#include "EngineTestSupport.h"

#include <gtest/gtest.h>

namespace enginetest {
namespace {

// A routine run inside another with arguments that own memory (a subtitle line, a
// reference), stopped while the inner one waits: what the arguments own is released once.
TEST(RoutineArguments, AnInnerRoutineTakingOwnedArgumentsSurvivesTheOuterBeingStopped) {
  EngineTest test;
  Probe& probe = CreateObject("Speaker").AddComponent<Probe>();
  const Ref<GameObject> listener = &CreateObject("Listener");
  const std::vector<std::string> lines{"the first line of the briefing, long enough for the heap"};
  auto say = [](std::string line, Ref<GameObject> to) -> Routine {
    co_await WaitSeconds(10);
    (void)line;
    (void)to;
  };
  auto outer = [&]() -> Routine { co_await say(lines.at(0), listener); };
  RoutineHandle handle = probe.StartRoutine(outer());
  test.engine->Run(2);
  probe.StopRoutine(handle);
  test.engine->Run(2);
  EXPECT_FALSE(handle.IsRunning());
  EXPECT_TRUE(listener);
}

} // namespace
} // namespace enginetest
