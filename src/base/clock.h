#pragma once

#include <cstdint>

namespace orvi {

/// Milliseconds since the Unix epoch.
using Time = std::int64_t;

/// The wall clock, truncated to milliseconds; 0 for a clock set before 1970.
[[nodiscard]] Time now_ms();

/// Truncates toward zero and stops at the ends of the range; not-a-number gives 0.
[[nodiscard]] std::int64_t saturate(double value);

// Offsets come from outside, so every sum stops at the ends of the range instead of wrapping.
[[nodiscard]] Time add_millis(Time time, std::int64_t millis);
[[nodiscard]] Time add_seconds(Time time, double seconds);
[[nodiscard]] Time add_minutes(Time time, double minutes);

}  // namespace orvi
