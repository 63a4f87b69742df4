#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "base/clock.h"
#include "modules/manifest.h"
#include "modules/modules.h"
#include "modules/state_file.h"

namespace orvi {

[[nodiscard]] bool module_is_due(const ModuleSchedule& schedule, const ModuleState& state,
                                 Time now);

/// A thread that wakes once a tick and runs the instances that are due, one after another. The
/// destructor waits for the run under way, so shut the modules down first.
class ModuleScheduler {
 public:
  explicit ModuleScheduler(Modules& modules) : modules_(modules) {}

  /// The first pass comes one tick after this.
  void start();

  /// Changes the pause between two passes, the present one included. Safe on any thread.
  void set_tick(std::chrono::milliseconds tick);

 private:
  void run_module_scheduler(const std::stop_token& stop);

  /// False when the thread is to end.
  bool sleep_one_tick(const std::stop_token& stop);
  void run_due_modules();

  Modules& modules_;
  std::mutex mutex_;
  std::condition_variable_any tick_changed_;
  std::chrono::milliseconds tick_{15'000};
  std::jthread thread_;
};

}  // namespace orvi
