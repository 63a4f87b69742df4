#pragma once

#include <string>

#include "base/result.h"
#include "model/task.h"
#include "modules/modules.h"

namespace orvi {

/// Has the task's connector carry out the action that the button names, logs it, and closes the
/// card if the connector says so. Gives the connector's message.
Result<std::string> run_channel_action(Modules& modules, const Task& task, const Action& button);

}  // namespace orvi
