/*
 * Computes the easing curves and translates between curves and their scene names. Evaluate settles
 * both ends before choosing a formula, so the formulas see only t strictly between 0 and 1. The in
 * and in-out forms of elastic and bounce are mirrored from the out helpers. One name table serves
 * both lookups, and the codec reads JSON through FromName.
 */
#include "platform/engine/tween/Easing.h"

#include "platform/engine/TypeDescription.h"

#include <array>
#include <cmath>
#include <numbers>
#include <utility>

namespace engine {
namespace {

// A curve added to Ease needs a row here and a larger array size; without the row FromName does
// not find it and Name answers "linear".
constexpr std::array<std::pair<Ease, std::string_view>, 25> kNames = {{
    {Ease::Linear, "linear"},           {Ease::InQuad, "inQuad"},
    {Ease::OutQuad, "outQuad"},         {Ease::InOutQuad, "inOutQuad"},
    {Ease::InCubic, "inCubic"},         {Ease::OutCubic, "outCubic"},
    {Ease::InOutCubic, "inOutCubic"},   {Ease::InQuart, "inQuart"},
    {Ease::OutQuart, "outQuart"},       {Ease::InOutQuart, "inOutQuart"},
    {Ease::InSine, "inSine"},           {Ease::OutSine, "outSine"},
    {Ease::InOutSine, "inOutSine"},     {Ease::InExpo, "inExpo"},
    {Ease::OutExpo, "outExpo"},         {Ease::InOutExpo, "inOutExpo"},
    {Ease::InBack, "inBack"},           {Ease::OutBack, "outBack"},
    {Ease::InOutBack, "inOutBack"},     {Ease::InElastic, "inElastic"},
    {Ease::OutElastic, "outElastic"},   {Ease::InOutElastic, "inOutElastic"},
    {Ease::InBounce, "inBounce"},       {Ease::OutBounce, "outBounce"},
    {Ease::InOutBounce, "inOutBounce"},
}};

constexpr double kPi = std::numbers::pi;
constexpr double kBack = 1.70158; // overshoot of the back curves (about 10 %)
// Each half of the in-out curve covers half the distance. The larger factor makes a half overshoot
// by about 20 % of its own span, which is again about 10 % of the whole.
constexpr double kBackInOut = kBack * 1.525;

// Four parabolas joined end to end. Each later branch shifts t to the middle of its arc and adds
// the arc's lowest value: t = 0.5 takes the second, becomes about -0.045 and gives 0.765625.
double OutBounce(double t) {
  constexpr double n = 7.5625;
  constexpr double d = 2.75;
  if (t < 1.0 / d) {
    return n * t * t;
  }
  if (t < 2.0 / d) {
    t -= 1.5 / d;
    return n * t * t + 0.75;
  }
  if (t < 2.5 / d) {
    t -= 2.25 / d;
    return n * t * t + 0.9375;
  }
  t -= 2.625 / d;
  return n * t * t + 0.984375;
}

// A sine around 1 that dies away, one swing per 0.3 of t. At t = 0 the sine is -1, so the result
// is 0; at t = 1 it is still about 1.0005, which is why Evaluate answers the end itself.
double OutElastic(double t) {
  constexpr double period = 2.0 * kPi / 3.0;
  return std::pow(2.0, -10.0 * t) * std::sin((t * 10.0 - 0.75) * period) + 1.0;
}

} // namespace

double Easing::Evaluate(Ease ease, double t) {
  // Written as a negation so that NaN also gives 0 instead of reaching the formulas.
  if (!(t > 0.0)) {
    return 0.0;
  }
  if (t >= 1.0) {
    return 1.0;
  }
  switch (ease) {
  case Ease::Linear:
    return t;
  case Ease::InQuad:
    return t * t;
  case Ease::OutQuad:
    return 1.0 - (1.0 - t) * (1.0 - t);
  case Ease::InOutQuad:
    // The polynomial in-out curves scale the in form for the first half and mirror it for the
    // second: here t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
    return t < 0.5 ? 2.0 * t * t : 1.0 - std::pow(-2.0 * t + 2.0, 2.0) / 2.0;
  case Ease::InCubic:
    return t * t * t;
  case Ease::OutCubic:
    return 1.0 - std::pow(1.0 - t, 3.0);
  case Ease::InOutCubic:
    return t < 0.5 ? 4.0 * t * t * t : 1.0 - std::pow(-2.0 * t + 2.0, 3.0) / 2.0;
  case Ease::InQuart:
    return t * t * t * t;
  case Ease::OutQuart:
    return 1.0 - std::pow(1.0 - t, 4.0);
  case Ease::InOutQuart:
    return t < 0.5 ? 8.0 * t * t * t * t : 1.0 - std::pow(-2.0 * t + 2.0, 4.0) / 2.0;
  case Ease::InSine:
    return 1.0 - std::cos(t * kPi / 2.0);
  case Ease::OutSine:
    return std::sin(t * kPi / 2.0);
  case Ease::InOutSine:
    return -(std::cos(kPi * t) - 1.0) / 2.0;
  case Ease::InExpo:
    // Tends to about 0.001 rather than 0 as t nears 0; the early return supplies the exact start.
    return std::pow(2.0, 10.0 * t - 10.0);
  case Ease::OutExpo:
    return 1.0 - std::pow(2.0, -10.0 * t);
  case Ease::InOutExpo:
    return t < 0.5 ? std::pow(2.0, 20.0 * t - 10.0) / 2.0 : (2.0 - std::pow(2.0, -20.0 * t + 10.0)) / 2.0;
  case Ease::InBack:
    return (kBack + 1.0) * t * t * t - kBack * t * t;
  case Ease::OutBack: {
    const double u = t - 1.0;
    return 1.0 + (kBack + 1.0) * u * u * u + kBack * u * u;
  }
  case Ease::InOutBack:
    return t < 0.5 ? (std::pow(2.0 * t, 2.0) * ((kBackInOut + 1.0) * 2.0 * t - kBackInOut)) / 2.0
                   : (std::pow(2.0 * t - 2.0, 2.0) * ((kBackInOut + 1.0) * (t * 2.0 - 2.0) + kBackInOut) + 2.0) / 2.0;
  case Ease::InElastic:
    // Turning the out curve about its centre gives the in curve.
    return 1.0 - OutElastic(1.0 - t);
  case Ease::OutElastic:
    return OutElastic(t);
  case Ease::InOutElastic:
    return t < 0.5 ? (1.0 - OutElastic(1.0 - 2.0 * t)) / 2.0 : (1.0 + OutElastic(2.0 * t - 1.0)) / 2.0;
  case Ease::InBounce:
    return 1.0 - OutBounce(1.0 - t);
  case Ease::OutBounce:
    return OutBounce(t);
  case Ease::InOutBounce:
    // Each half runs its curve at double speed over half the distance: t = 0.25 gives (1 -
    // 0.765625) / 2, about 0.117, and t = 0.75 gives about 0.883.
    return t < 0.5 ? (1.0 - OutBounce(1.0 - 2.0 * t)) / 2.0 : (1.0 + OutBounce(2.0 * t - 1.0)) / 2.0;
  }
  // Reached only by a value outside the enumerators, which is then treated as linear.
  return t;
}

std::optional<Ease> Easing::FromName(std::string_view name) {
  for (const auto& [ease, text] : kNames) {
    if (text == name) {
      return ease;
    }
  }
  return std::nullopt;
}

std::string_view Easing::Name(Ease ease) {
  for (const auto& [e, text] : kNames) {
    if (e == ease) {
      return text;
    }
  }
  return "linear";
}

void FieldCodec<Ease>::Read(const Json& value, Ease& out, LoadContext& context) {
  if (value.is_string()) {
    if (auto ease = Easing::FromName(value.get<std::string>())) {
      out = *ease;
      return;
    }
  }
  // Both a non-string and an unknown name end here, with `out` left unassigned.
  context.Fail("should be the name of an easing curve (\"linear\", \"outQuad\", \"inOutSine\", \"outBounce\", ...)");
}

} // namespace engine
