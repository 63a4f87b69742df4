#pragma once

#include <string>
#include <string_view>

#include "base/result.h"
#include "modules/modules.h"

namespace orvi {

/// A click on a task's button: runs the rules of "interaction.clicked", then the button's own
/// effect, and gives the toast for the user. What the rules changed stays even when that fails.
///
/// Blocks for as long as requests, rules and connectors take: never call it on the UI thread.
Result<std::string> run_task_action(Modules& modules, std::string_view task_id,
                                    std::string_view action_id);

}  // namespace orvi
