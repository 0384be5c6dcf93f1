#pragma once

#include <limits>
#include <string>

namespace engine {

// The values an authored number may take, declared with the field in its type's
// description:
//   d.Field("clipSize", &ShooterWeapon::clipSize, FieldRange::AtLeast(1));
//   d.Field("farClip", &Camera::farClip, FieldRange::Above(0));
// The loader refuses a value outside it (every number of a list or vector) with the
// file, object, field, value and range.
class FieldRange {
public:
  static constexpr FieldRange Between(double min, double max) { return FieldRange(min, false, max); }
  static constexpr FieldRange AtLeast(double min) { return FieldRange(min, false, kNoMax); }
  // Greater than `min` (a size, a distance, a duration that must not be zero).
  static constexpr FieldRange Above(double min) { return FieldRange(min, true, kNoMax); }
  static constexpr FieldRange AboveUpTo(double min, double max) { return FieldRange(min, true, max); }

  bool Holds(double value) const;
  // "should be at least 1", "should be above 0", "should be from 0 to 1".
  std::string Text() const;
  // "value -1 is out of range: should be at least 1".
  std::string Refusal(double value) const;

private:
  static constexpr double kNoMax = std::numeric_limits<double>::max();
  constexpr FieldRange(double min, bool minExcluded, double max) : min(min), max(max), minExcluded(minExcluded) {}
  double min;
  double max;
  bool minExcluded;
};

} // namespace engine
