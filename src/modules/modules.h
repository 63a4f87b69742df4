#pragma once

#include <atomic>
#include <mutex>
#include <set>
#include <string>

#include "base/guarded.h"
#include "base/result.h"
#include "platform/process.h"
#include "state/app.h"

namespace orvi {

/// What all module work shares: the lock that makes it run one piece at a time, and the means to
/// stop the piece under way. Safe on any thread.
class Modules {
 public:
  using Lock = std::unique_lock<std::mutex>;

  explicit Modules(App& application) : app(application) {}

  /// The module lock, held for every change to the packages or their state. It may be held for as
  /// long as a child runs, so never take it on the UI thread, nor inside a change of the data.
  [[nodiscard]] Lock lock() { return Lock(module_lock_); }

  /// The same lock, for a run or a channel action: it also forgets any earlier request to stop.
  [[nodiscard]] Lock lock_for_run();

  /// `child.wait`, during which `stop_run` reaches the child. Needs the lock.
  Result<ExitStatus> wait_for(Process& child, const Process::Sink& output,
                              const Process::Sink& errors);

  /// Asks the work under way to stop, and kills its child; true when there was one. Never waits.
  Result<bool> stop_run();

  /// Stops the work under way, and makes the request stand for all work that follows.
  void shut_down();

  [[nodiscard]] bool stop_requested() const { return module_stop_requested_ || shut_down_; }

  /// Bars an instance from automatic runs for as long as the program runs.
  void pause(const std::string& instance_id);
  [[nodiscard]] bool is_paused(const std::string& instance_id);

  App& app;

 private:
  std::mutex module_lock_;
  std::atomic<bool> module_stop_requested_ = false;
  std::atomic<bool> shut_down_ = false;
  Guarded<Process*> running_process_;
  Guarded<std::set<std::string>> paused_modules_;
};

}  // namespace orvi
