// The networks' thread: reports arrive on it, never on the game's, between the same
// two frames every run, in the order they fell due; a report whose owner went is
// dropped.
#include "platform/services/AdThread.h"
#include "support/TestEngine.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace {

using services::AdThread;

TEST(AdThread, ReportsArriveOnTheNetworksThreadWhenDueInTheOrderTheyFellDue) {
  testsupport::TestEngine test;
  AdThread& thread = AdThread::Current();
  auto owner = std::make_shared<int>(0);
  const std::thread::id game = std::this_thread::get_id();
  std::vector<int> order;
  bool elsewhere = true;
  auto report = [&](int n) {
    return [&, n] {
      order.push_back(n);
      elsewhere = elsewhere && std::this_thread::get_id() != game && thread.OnThisThread();
    };
  };
  thread.Post(0.5, owner, report(3));
  thread.Post(0.1, owner, report(1));
  thread.Post(0.1, owner, report(2));
  test.Step();
  EXPECT_TRUE(order.empty()) << "nothing is due yet";
  test.Seconds(0.15);
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
  test.Seconds(0.4);
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
  EXPECT_TRUE(elsewhere);
  EXPECT_EQ(thread.Pending(), 0u);
}

TEST(AdThread, AReportOfAnOwnerThatWentIsDropped) {
  testsupport::TestEngine test;
  AdThread& thread = AdThread::Current();
  auto owner = std::make_shared<int>(0);
  bool ran = false;
  thread.Post(0.0, owner, [&] { ran = true; });
  owner.reset();
  test.Step(2);
  EXPECT_FALSE(ran);
  EXPECT_EQ(thread.Pending(), 0u);
}

// The same seed draws the same load times and fills, so a headless run repeats.
TEST(AdThread, TheSeedDecidesTheLoadTimes) {
  auto draws = [](std::uint64_t seed) {
    testsupport::EngineSetup setup;
    setup.seed = seed;
    testsupport::TestEngine test(setup);
    AdThread& thread = AdThread::Current();
    thread.presentation.fillRate = 0.5;
    std::vector<double> out;
    for (int i = 0; i < 4; ++i) {
      out.push_back(thread.DrawLoadDelay());
      out.push_back(thread.DrawFill() ? 1.0 : 0.0);
    }
    return out;
  };
  EXPECT_EQ(draws(7), draws(7));
  EXPECT_NE(draws(7), draws(8));
  for (std::size_t i = 0; i < draws(7).size(); i += 2) {
    EXPECT_GE(draws(7)[i], 0.5);
    EXPECT_LE(draws(7)[i], 2.0);
  }
}

} // namespace
