/*
 * Checks when soldiers fire and where their shots land, on a flat level built in code. Most tests
 * set up an AiWorld, attach a ShotLog to each gun, run game time and then reason from the recorded
 * times and hits. The burst tests recover bursts and pauses from shot times alone, so their limits
 * allow for the gun's interval and the frame length. The last group drives the burst cycle
 * directly, without a soldier, to try other frame lengths.
 */
#include "AiTestSupport.h"

#include "platform/engine/Time.h"
#include "platform/engine/World.h"
#include "platform/kit/ai/AiBurstCycle.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace aitest {
namespace {

using kit::AiState;

// A soldier 8 m from a player who stands still, shooting with these ranges for 40 s:
// the game time of every shot.
std::vector<double> ShotTimes(std::uint64_t seed) {
  AiWorld world(seed);
  world.MakePlayer({0.0f, 0.0f, 8.0f});
  kit::ShooterAI& ai = world.MakeSoldier("Soldier", {0.0f, 0.0f, 0.0f});
  ai.maxDistanceToDetect = 20.0f;
  ai.shootingDistance = 15.0f;
  ai.suspiciousTime = 0.2f;
  ai.aimSmoothDamp = 0.0f;
  ai.minShootingTime = 0.4f;
  ai.maxShootingTime = 1.2f;
  ai.minShootingWait = 0.8f;
  ai.maxShootingWait = 2.0f;
  ShotLog shots;
  // The log has to listen before time runs, or the first shots would be missing.
  shots.Listen(*ai.Gun());
  world.Seconds(40.0);
  EXPECT_EQ(ai.State(), AiState::Shoot);
  EXPECT_EQ(shots.HitsOn(*engine::FindWithTag("Player")), shots.times.size()) << "a still target is hit every time";
  return shots.times;
}

TEST(AiShooting, FiresInBurstsWithinItsShootingTimeAndWaitRanges) {
  const std::vector<double> times = ShotTimes(7);
  ASSERT_FALSE(times.empty());
  // Shots 0.1 s apart (the gun fires ten a second) belong to one burst.
  std::vector<std::pair<double, double>> bursts{{times[0], times[0]}};
  for (std::size_t i = 1; i < times.size(); ++i) {
    // The limit lies between the 0.1 s from shot to shot and the shortest pause of 0.8 s. Shots at
    // 1.0, 1.1 and 2.2 give two bursts: 1.0 to 1.1, and one starting at 2.2.
    if (times[i] - bursts.back().second > 0.5) {
      bursts.emplace_back(times[i], times[i]);
    } else {
      bursts.back().second = times[i];
    }
  }
  bursts.pop_back(); // cut short by the end of the run
  // With the middle of each range, a cycle is 0.8 s of fire and 1.4 s of pause, so 40 s hold about
  // 18 bursts; twelve leaves room for long draws.
  ASSERT_GE(bursts.size(), 12u);

  const double interval = 0.1, frame = 1.0 / 60.0, eps = 1e-6;
  std::vector<double> spans, gaps;
  for (std::size_t i = 0; i < bursts.size(); ++i) {
    spans.push_back(bursts[i].second - bursts[i].first);
    if (i > 0) {
      gaps.push_back(bursts[i].first - bursts[i - 1].second);
    }
  }
  for (double span : spans) {
    // A span reaches only from first to last shot, and the last may come up to an interval and a
    // frame before the firing time ends: 0.4 - 0.1 - 0.017 = 0.283 s.
    EXPECT_GE(span, 0.4 - interval - frame - eps);
    EXPECT_LE(span, 1.2 + eps);
  }
  for (double gap : gaps) {
    EXPECT_GE(gap, 0.8 - eps);
    // The same silent end of a burst lengthens the gap, and frames round it up: 2.0 + 0.1 + 0.033
    // = 2.133 s at most.
    EXPECT_LE(gap, 2.0 + interval + 2 * frame + eps);
  }
  // Drawn afresh each time across the ranges, not one fixed length.
  EXPECT_GT(*std::max_element(spans.begin(), spans.end()) - *std::min_element(spans.begin(), spans.end()), 0.3);
  EXPECT_GT(*std::max_element(gaps.begin(), gaps.end()) - *std::min_element(gaps.begin(), gaps.end()), 0.5);
}

TEST(AiShooting, TheRhythmComesFromTheGamesSeededRandomSource) {
  const std::vector<double> first = ShotTimes(11);
  // Each call builds its own world, so equal lists mean that the seed alone fixes every shot's
  // time.
  EXPECT_EQ(ShotTimes(11), first);
  EXPECT_NE(ShotTimes(12), first);
}

TEST(AiShooting, AimSmoothingLagsBehindATargetThatSidesteps) {
  AiWorld world;
  engine::GameObject& player = world.MakePlayer({0.0f, 0.0f, 10.0f});
  kit::ShooterAI& quick = world.MakeSoldier("Quick", {-1.0f, 0.0f, 0.0f});
  kit::ShooterAI& slow = world.MakeSoldier("Slow", {1.0f, 0.0f, 0.0f});
  for (kit::ShooterAI* ai : {&quick, &slow}) {
    ai->maxDistanceToDetect = 20.0f;
    ai->shootingDistance = 15.0f;
    ai->suspiciousTime = 0.2f;
    // No pause can then fall into the short window measured after the sidestep.
    ai->minShootingTime = ai->maxShootingTime = 1000.0f; // one long burst
  }
  // Written by code after the soldiers were made, as the game's tuning does.
  quick.aimSmoothDamp = 0.0f;
  slow.aimSmoothDamp = 1.5f;
  ShotLog quickShots, slowShots;
  quickShots.Listen(*quick.Gun());
  slowShots.Listen(*slow.Gun());
  world.Seconds(8.0);
  ASSERT_EQ(slow.State(), AiState::Shoot);
  ASSERT_FALSE(slowShots.hits.empty());
  EXPECT_EQ(slowShots.hits.back(), &player) << "given time, the slow aim is on the player";

  player.transform.SetPosition({3.0f, 0.0f, 10.0f});
  // Emptying the logs by assignment keeps their addresses, which the listeners hold, so recording
  // goes on into the same objects.
  quickShots = {};
  slowShots = {};
  world.Seconds(0.3);
  // At ten shots a second, 0.3 s gives about three; two are asked for to allow for frame timing.
  EXPECT_GE(quickShots.HitsOn(player), 2u);
  EXPECT_GE(slowShots.times.size(), 2u);
  EXPECT_EQ(slowShots.HitsOn(player), 0u) << "the slow aim is still where the player was";
  world.Seconds(6.0);
  EXPECT_EQ(slowShots.hits.back(), &player);
}

struct RhythmCase {
  const char* name;
  // In order: shortest and longest firing time, then shortest and longest pause.
  kit::AiBurstCycle::Ranges ranges;
  double dt;
  double seconds;
  int bursts; // bursts begun over the run, the first included
};

class AiBurstRhythm : public ::testing::TestWithParam<RhythmCase> {};

TEST_P(AiBurstRhythm, KeepsItsRhythmWhateverTheFrameLength) {
  const RhythmCase& c = GetParam();
  AiWorld world; // the game's random source
  kit::AiBurstCycle cycle;
  int begun = 0;
  bool wasFiring = false;
  // The small margin stops rounding from adding a frame: a hundred additions of 0.1 end slightly
  // below 10.0.
  for (double t = 0.0; t < c.seconds - 1e-9; t += c.dt) {
    const bool firing = cycle.Advance(c.dt, c.ranges);
    // Counts only the change from silent to firing, so a burst of many frames counts once.
    begun += firing && !wasFiring ? 1 : 0;
    wasFiring = firing;
  }
  EXPECT_EQ(begun, c.bursts);
}

// A cycle of 0.5 s and 1.0 s lasts 1.5 s, so 29.9 s hold 20 burst starts. With 0.07 s frames,
// dropping the time left over at each change would stretch the phases to 0.56 and 1.05 s, 1.61 s a
// cycle, and fall short of 20.
INSTANTIATE_TEST_SUITE_P(
    AiRhythm, AiBurstRhythm,
    ::testing::Values(RhythmCase{"FramesThatDoNotDivideThePhases", {0.5f, 0.5f, 1.0f, 1.0f}, 0.07, 29.9, 20},
                      RhythmCase{"SixtyFramesASecond", {0.5f, 0.5f, 1.0f, 1.0f}, 1.0 / 60.0, 29.9, 20},
                      RhythmCase{"NoPause", {0.5f, 0.5f, 0.0f, 0.0f}, 0.1, 10.0, 1},
                      RhythmCase{"NothingButPauses", {0.0f, 0.0f, 1.0f, 1.0f}, 0.1, 10.0, 0}),
    [](const ::testing::TestParamInfo<RhythmCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace aitest
