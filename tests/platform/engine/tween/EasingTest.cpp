/*
 * Checks the easing curves as pure functions from time to progress, with no engine running. One
 * test walks the whole enum for exact ends, clamping outside 0 to 1 and names that convert both
 * ways; another compares chosen points with values worked out by hand. The last samples the curves
 * that are meant to leave the 0 to 1 range.
 */
#include "platform/engine/tween/Easing.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

namespace enginetest {
namespace {

using engine::Ease;
using engine::Easing;

std::vector<Ease> AllEases() {
  std::vector<Ease> all;
  // Relies on InOutBounce being the last value and on the enum having no gaps; a curve added after
  // it would go untested.
  for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i) {
    all.push_back(static_cast<Ease>(i));
  }
  return all;
}

TEST(Easing, EveryCurveStartsAtZeroEndsAtOneAndGoesByItsName) {
  for (Ease ease : AllEases()) {
    const std::string name(Easing::Name(ease));
    EXPECT_EQ(Easing::Evaluate(ease, 0.0), 0.0) << name;
    EXPECT_EQ(Easing::Evaluate(ease, 1.0), 1.0) << name;
    EXPECT_EQ(Easing::Evaluate(ease, -0.5), 0.0) << name << " before the start";
    EXPECT_EQ(Easing::Evaluate(ease, 1.5), 1.0) << name << " after the end";
    // Stops the test on an unknown name, as the next check reads the optional's value.
    ASSERT_TRUE(Easing::FromName(name).has_value()) << name;
    EXPECT_EQ(*Easing::FromName(name), ease) << name;
  }
  EXPECT_FALSE(Easing::FromName("OutQuad").has_value()) << "names are exact";
}

struct Midpoint {
  Ease ease;
  double t;
  double expected;
};

// InOutQuad at 0.25 is 2 × 0.25² = 0.125. OutBounce first touches 1 at 1 / 2.75, and InBounce is
// its mirror image, so it touches 0 at 1 - 1 / 2.75.
TEST(Easing, CurvesPassThroughTheirKnownPoints) {
  const Midpoint points[] = {
      {Ease::Linear, 0.3, 0.3},
      {Ease::InQuad, 0.5, 0.25},
      {Ease::OutQuad, 0.5, 0.75},
      {Ease::InOutQuad, 0.25, 0.125},
      {Ease::InOutQuad, 0.75, 0.875},
      {Ease::InCubic, 0.5, 0.125},
      {Ease::OutCubic, 0.5, 0.875},
      {Ease::InOutCubic, 0.5, 0.5},
      {Ease::InQuart, 0.5, 0.0625},
      {Ease::InSine, 0.5, 1.0 - std::sqrt(0.5)},
      {Ease::OutSine, 0.5, std::sqrt(0.5)},
      {Ease::InOutSine, 0.5, 0.5},
      {Ease::OutExpo, 0.5, 1.0 - 1.0 / 32.0},
      {Ease::OutBounce, 1.0 / 2.75, 1.0},
      {Ease::InBounce, 1.0 - 1.0 / 2.75, 0.0},
      {Ease::InOutBounce, 0.5, 0.5},
      {Ease::InOutElastic, 0.5, 0.5},
      {Ease::InOutBack, 0.5, 0.5},
  };
  for (const Midpoint& p : points) {
    EXPECT_NEAR(Easing::Evaluate(p.ease, p.t), p.expected, 1e-9) << Easing::Name(p.ease) << " at " << p.t;
  }
}

TEST(Easing, BackAndElasticCurvesOvershootInsteadOfBeingClamped) {
  auto extremes = [](Ease ease) {
    // Starting from 0 and 1 means these move only if the curve really leaves the range.
    double low = 0.0, high = 1.0;
    for (int i = 1; i < 100; ++i) {
      const double v = Easing::Evaluate(ease, i / 100.0);
      low = std::min(low, v);
      high = std::max(high, v);
    }
    return std::pair{low, high};
  };
  EXPECT_LT(extremes(Ease::InBack).first, -0.05);
  EXPECT_GT(extremes(Ease::OutBack).second, 1.05);
  EXPECT_GT(extremes(Ease::OutElastic).second, 1.05);
  EXPECT_LT(extremes(Ease::InElastic).first, -0.05);
}

} // namespace
} // namespace enginetest
