/*
 * Tests numbers against a range and words the refusal from the same bounds.
 */
#include "platform/engine/FieldRange.h"

#include <cmath>
#include <sstream>

namespace engine {
namespace {

std::string NumberText(double v) {
  std::ostringstream out;
  // The default of six digits would print 1234567 as 1.23457e+06.
  out.precision(9);
  out << v;
  return out.str();
}

} // namespace

bool FieldRange::Holds(double value) const {
  // NaN and the infinities lie outside every range.
  if (!std::isfinite(value)) {
    return false;
  }
  return (minExcluded ? value > min : value >= min) && value <= max;
}

std::string FieldRange::Text() const {
  // An open-ended range stores the largest double as its maximum, which would only clutter the
  // message.
  if (max == kNoMax) {
    return (minExcluded ? "should be above " : "should be at least ") + NumberText(min);
  }
  if (minExcluded) {
    return "should be above " + NumberText(min) + " and at most " + NumberText(max);
  }
  return "should be from " + NumberText(min) + " to " + NumberText(max);
}

std::string FieldRange::Refusal(double value) const {
  return "value " + NumberText(value) + " is out of range: " + Text();
}

} // namespace engine
