#pragma once

#include <string>

#include "base/result.h"
#include "model/task.h"
#include "modules/modules.h"

namespace orvi {

struct ConnectorOutcome {
  std::string message;
  bool closes_card = false;
};

/// Has the module that feeds a task's source carry out one of its declared actions for that task.
/// Changes neither the task nor the instance's state.
///
/// Holds the module lock, and the caller, until the connector has ended or is stopped.
Result<ConnectorOutcome> run_connector_action(Modules& modules, const Task& task,
                                              const std::string& action_id);

}  // namespace orvi
