#pragma once

#include <optional>
#include <string_view>

#include "base/clock.h"
#include "base/result.h"
#include "json/value.h"
#include "model/app_data.h"
#include "store/store.h"

// Tasks are made and changed from loosely shaped JSON. Input is never refused: a member of the
// wrong kind, or outside its list of values, counts as absent.

namespace orvi {

inline constexpr std::string_view task_gone = "Task no longer exists";

/// The due time that an input asks for: "dueAt", else "dueInMinutes" from now.
[[nodiscard]] std::optional<Time> requested_due_time(const Json& input);

/// Makes a task and puts it at the front of the board. Fails only when the save does.
Result<Shared<Task>> create_task_from_value(Store& store, const Json& input);

/// Applies the members of `patch` to a task and stamps `updatedAt`.
void patch_task(Task& task, const Json& patch);

enum class TaskEdit { done, task_gone };

/// Edits the first task with that id, stamps `updatedAt` and saves. Fails only when the save does.
Result<TaskEdit> try_edit_task(Store& store, std::string_view id,
                               const std::function<void(Task&)>& edit);

/// `try_edit_task`, where a task that is not there is the error `task_gone`.
Result<> edit_task(Store& store, std::string_view id, const std::function<void(Task&)>& edit);

/// `edit_task` with a patch.
Result<> apply_task_patch(Store& store, std::string_view id, const Json& patch);

}  // namespace orvi
