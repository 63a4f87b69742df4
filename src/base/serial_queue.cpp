/*
 * Hands jobs from any thread to one worker through a queue under `mutex_`, which is released while
 * a job runs, so that a job may itself post.
 */
#include "base/serial_queue.h"

#include <utility>

namespace orvi {

SerialQueue::SerialQueue() : thread_([this](const std::stop_token& stop) { run(stop); }) {}

void SerialQueue::post(std::function<void()> job) {
  const std::scoped_lock lock(mutex_);
  if (stopped_) return;
  jobs_.push_back(std::move(job));
  posted_.notify_one();
}

void SerialQueue::stop() {
  std::unique_lock lock(mutex_);
  stopped_ = true;
  const auto dropped = std::exchange(jobs_, {});
  lock.unlock();
  // Assigning an empty thread asks the old one to stop and joins it. The lock must be free by now,
  // as the worker takes it again after its job.
  thread_ = {};
}

void SerialQueue::run(const std::stop_token& stop) {
  std::unique_lock lock(mutex_);
  while (posted_.wait(lock, stop, [&] { return !jobs_.empty(); }) && !stop.stop_requested()) {
    std::function<void()> job = std::move(jobs_.front());
    jobs_.pop_front();
    lock.unlock();
    // The job and what it captured are destroyed in this statement, before the lock is taken
    // again.
    std::exchange(job, nullptr)();
    lock.lock();
  }
}

}  // namespace orvi
