#pragma once

#include <string>

#include "commands/page_state.h"
#include "json/members.h"
#include "json/value.h"
#include "modules/modules.h"
#include "state/app.h"

namespace orvi {

struct ActionReply {
  PageState data;
  std::string toast;
};

/// Closes expired signals first.
Result<Snapshot> get_state(App& app);

/// Answers once the rules of "task.created" have run.
Result<Snapshot> create_task(App& app, const Json& input);

// An id that matches nothing is no error.
Result<Snapshot> update_task(App& app, const std::string& id, const Json& patch);
Result<Snapshot> delete_task(App& app, const std::string& id);
Result<Snapshot> delete_all_tasks(App& app);
Result<Snapshot> delete_tasks_by_source(App& app, const std::string& source_id);

Result<ActionReply> trigger_action(Modules& modules, const std::string& task_id,
                                   const std::string& action_id);

// clang-format off
template <> inline constexpr auto members<ActionReply> = record("ActionReply",
    member("data", &ActionReply::data),
    member("toast", &ActionReply::toast));
// clang-format on

}  // namespace orvi
