#pragma once

#include <string>

#include "base/result.h"
#include "modules/modules.h"
#include "modules/summary.h"

namespace orvi {

enum class RunKind { manual, automatic };

/// Runs an enabled instance once and turns what it gives into tasks of its source, each of which
/// passes through the rules. Logs and records the outcome; tasks delivered before a failure stay.
///
/// Holds the module lock, and the caller, for the whole run, which has no time limit.
Result<ModuleSummary> run_module(Modules& modules, const std::string& instance_id, RunKind kind);

}  // namespace orvi
