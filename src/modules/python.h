#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "base/result.h"
#include "modules/installed.h"
#include "modules/lines.h"
#include "modules/modules.h"
#include "platform/process.h"

// The launch that module runs and channel actions share.

namespace orvi {

/// How many characters of a child's standard error an error text quotes.
inline constexpr std::size_t quoted_error_limit = 300;

/// ORVI_PYTHON; else "python", or "python3" where the search path has no "python".
[[nodiscard]] std::string python_interpreter();

/// The command that runs an instance's entry file, which must lie inside its package. Creates the
/// instance's state folder.
Result<ProcessCommand> python_command(Files& files, const ModuleInstance& instance,
                                      const JsonMap& config);

struct ChildEnd {
  ExitStatus status;
  StreamTail errors;
};

/// The words for the two ways in which a child can fail to reach its own end.
struct ChildFailures {
  std::string_view not_started;  ///< Goes before the cause.
  std::string_view stopped;
};

/// Runs a child to its end and passes on its lines as they come, until a stop is requested. Needs
/// the module lock.
Result<ChildEnd> run_child(Modules& modules, const ProcessCommand& command,
                           const ChildFailures& failures, const LineReader::OnLine& on_line);

}  // namespace orvi
