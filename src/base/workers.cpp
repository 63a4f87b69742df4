#include "base/workers.h"

#include <chrono>

namespace orvi {

void Workers::start(std::function<void()> job) {
  jobs_.with([&](auto& jobs) {
    jobs.remove_if([](const std::future<void>& earlier) {
      return earlier.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    });
    // Moved out when it runs, so that what the job holds is released as soon as it ends.
    jobs.push_back(std::async(std::launch::async, [job = std::move(job)]() mutable noexcept {
      std::exchange(job, nullptr)();
    }));
  });
}

}  // namespace orvi
