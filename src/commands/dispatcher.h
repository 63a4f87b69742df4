#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "base/result.h"
#include "base/workers.h"
#include "commands/command.h"
#include "commands/services.h"
#include "json/value.h"

namespace orvi {

/// Carries the page's calls to their handlers. The destructor waits for the calls under way.
class Dispatcher {
 public:
  explicit Dispatcher(Services services) : services_(std::move(services)) {}

  /// Call on the UI thread. A command that may wait starts on a thread of its own; every other
  /// runs here and now, and so in the order of the calls. `answer` gets JSON text or an error text,
  /// exactly once and on any thread.
  void dispatch_command(std::string_view name, Json arguments, Answer answer);

 private:
  Services services_;
  Workers workers_;
};

}  // namespace orvi
