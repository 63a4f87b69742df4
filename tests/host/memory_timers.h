#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <memory>

#include "platform/timer.h"

namespace orvi {

/// Timers on a clock that stands still until a test moves it.
class MemoryTimers {
 public:
  using Duration = std::chrono::milliseconds;

  std::unique_ptr<Timer> start(Duration delay, std::function<void()> job);

  /// Runs the jobs that fall due, in their order.
  void advance(Duration time);

 private:
  Duration now_{0};
  std::multimap<Duration, std::weak_ptr<std::function<void()>>> waiting_;
};

}  // namespace orvi
