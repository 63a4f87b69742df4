#pragma once

#include <functional>
#include <future>
#include <list>

#include "base/guarded.h"

namespace orvi {

/// Runs jobs that may wait for a long time, each on a thread of its own, so that none of them
/// holds up another. The destructor waits for the jobs under way.
class Workers {
 public:
  /// May be called from any thread. A job that throws ends the process.
  void start(std::function<void()> job);

 private:
  Guarded<std::list<std::future<void>>> jobs_;
};

}  // namespace orvi
