#pragma once

#include <string>
#include <string_view>

#include "platform/process.h"

namespace orvi {

struct Finished {
  ExitStatus status;
  std::string output;
  std::string errors;
};

/// Runs a program that has to start, to its end.
Finished run_to_end(const ProcessCommand& command);

/// False for a zombie too: when an orphan is reaped is not up to us.
[[nodiscard]] bool is_alive(std::string_view pid);

}  // namespace orvi
