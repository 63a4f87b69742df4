#pragma once

#include <algorithm>
#include <chrono>
#include <utility>

#include "base/clock.h"

namespace orvi {

struct RelayTiming {
  std::chrono::milliseconds connect_timeout{10'000};
  std::chrono::milliseconds ping_interval{30'000};
  /// Of the server, before the link counts as dead.
  std::chrono::milliseconds silence_limit{60'000};
  std::chrono::milliseconds answer_time{10'000};  ///< See WebSocketRequest::answer_time.
  std::chrono::milliseconds first_delay{1'000};
  std::chrono::milliseconds longest_delay{30'000};
  std::chrono::milliseconds jitter{500};  ///< Above zero.
};

/// The waits between connection attempts: each twice the last, up to a limit.
class Backoff {
 public:
  explicit Backoff(const RelayTiming& timing) : timing_(timing) {}

  /// `now` picks the jitter, which keeps many clients from returning in the same instant.
  [[nodiscard]] std::chrono::milliseconds next_wait(Time now) {
    const auto delay = std::exchange(delay_, std::min(delay_ * 2, timing_.longest_delay));
    return delay + std::chrono::milliseconds(now) % timing_.jitter;
  }

  void reset() { delay_ = timing_.first_delay; }

 private:
  RelayTiming timing_;
  std::chrono::milliseconds delay_ = timing_.first_delay;
};

}  // namespace orvi
