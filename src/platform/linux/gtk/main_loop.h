#pragma once

#include <chrono>
#include <functional>
#include <memory>

#include "platform/timer.h"

namespace orvi {

/// Queues a job for the UI thread, from any thread. Jobs run in the order they were posted.
void post_to_main_loop(std::function<void()> job);

/// The job may destroy or replace its own timer.
[[nodiscard]] std::unique_ptr<Timer> start_main_loop_timer(std::chrono::milliseconds delay,
                                                           std::function<void()> job);

}  // namespace orvi
