/*
 * Gives the time and adds offsets to it: seconds and minutes are scaled to milliseconds as
 * doubles, clipped by `saturate` and then summed by `add_millis`, so a huge offset ends at a
 * limit.
 */
#include "base/clock.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>

namespace orvi {
namespace {

constexpr Time earliest = std::numeric_limits<Time>::min();
constexpr Time latest = std::numeric_limits<Time>::max();

}  // namespace

Time now_ms() {
  const auto since_epoch = std::chrono::system_clock::now().time_since_epoch();
  return std::max<Time>(std::chrono::floor<std::chrono::milliseconds>(since_epoch).count(), 0);
}

std::int64_t saturate(double value) {
  if (std::isnan(value)) return 0;
  // The bound is 2^63 because no double equals `latest`. Casting a value outside the range would
  // be undefined.
  if (value >= 0x1p63) return latest;
  if (value <= -0x1p63) return earliest;
  return static_cast<std::int64_t>(value);
}

Time add_millis(Time time, std::int64_t millis) {
  // Compares with the room left, as the sum itself could overflow: at 10 below `latest`, adding 11
  // gives `latest`.
  if (millis > 0 && time > latest - millis) return latest;
  if (millis < 0 && time < earliest - millis) return earliest;
  return time + millis;
}

Time add_seconds(Time time, double seconds) {
  return add_millis(time, saturate(seconds * 1'000.0));
}

Time add_minutes(Time time, double minutes) {
  return add_millis(time, saturate(minutes * 60'000.0));
}

}  // namespace orvi
