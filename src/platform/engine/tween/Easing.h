#pragma once

#include "platform/engine/Describe.h"

#include <optional>
#include <string_view>

namespace engine {

// How a tween moves between its two values. Scene data names them in camelCase:
// "linear", "inQuad", "outQuad", "inOutQuad", ... "outBounce".
enum class Ease {
  Linear,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InSine,
  OutSine,
  InOutSine,
  InExpo,
  OutExpo,
  InOutExpo,
  InBack,
  OutBack,
  InOutBack,
  InElastic,
  OutElastic,
  InOutElastic,
  InBounce,
  OutBounce,
  InOutBounce,
};

// The easing curves: each maps the share of a tween's duration that has passed
// (0..1) to the share of the way from its start value to its end value. Every curve
// starts exactly at 0 and ends exactly at 1; back and elastic curves overshoot in
// between.
class Easing {
public:
  static double Evaluate(Ease ease, double t);
  static std::optional<Ease> FromName(std::string_view name);
  static std::string_view Name(Ease ease);
};

template <> struct FieldCodec<Ease> { static void Read(const Json& value, Ease& out, LoadContext& context); };

} // namespace engine
