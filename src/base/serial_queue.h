#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace orvi {

/// A thread that runs jobs one at a time, in the order they were posted.
class SerialQueue {
 public:
  SerialQueue();

  /// May be called from any thread. After `stop` the job is dropped.
  void post(std::function<void()> job);

  /// Waits for the job under way and drops the rest. The destructor does the same.
  void stop();

 private:
  void run(const std::stop_token& stop);

  std::mutex mutex_;
  std::condition_variable_any posted_;
  std::deque<std::function<void()>> jobs_;
  bool stopped_ = false;
  std::jthread thread_;
};

}  // namespace orvi
