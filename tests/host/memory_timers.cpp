/*
 * Runs jobs in order of due time on a clock that advance moves. The returned timer owns its job,
 * so destroying it cancels the job.
 */
#include "host/memory_timers.h"

namespace orvi {
namespace {

struct MemoryTimer final : Timer {
  std::shared_ptr<std::function<void()>> job;
};

}  // namespace

std::unique_ptr<Timer> MemoryTimers::start(Duration delay, std::function<void()> job) {
  auto timer = std::make_unique<MemoryTimer>();
  timer->job = std::make_shared<std::function<void()>>(std::move(job));
  std::erase_if(waiting_, [](const auto& entry) { return entry.second.expired(); });
  waiting_.emplace(now_ + delay, timer->job);
  return timer;
}

void MemoryTimers::advance(Duration time) {
  const Duration end = now_ + time;
  while (!waiting_.empty() && waiting_.begin()->first <= end) {
    // Taken out before the job runs, since the job may start timers, which also run if due by end.
    const auto due = waiting_.extract(waiting_.begin());
    now_ = due.key();
    if (const auto job = due.mapped().lock()) (*job)();
  }
  now_ = end;
}

}  // namespace orvi
