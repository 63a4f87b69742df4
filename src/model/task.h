#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/clock.h"
#include "json/members.h"
#include "json/value.h"
#include "model/action.h"

namespace orvi {

/// One card on the board.
struct Task {
  std::string id;
  std::string title;
  std::string body;
  std::string source_id;  ///< Need not name a source that exists.
  std::string source_label;
  std::string channel;
  std::string priority = "normal";
  std::string status;
  Time created_at = 0;
  std::optional<Time> due_at;
  std::vector<Action> actions;
  Json meta;  ///< Free data of any kind; signals keep their state here.
  std::optional<Time> done_at;
  std::optional<Time> updated_at;
  std::optional<std::string> via;
};

[[nodiscard]] Json task_to_value(const Task& task);

/// A title from outside, cut to the 300 characters that a task keeps.
[[nodiscard]] std::string task_title(std::string_view text);

// clang-format off
template <> inline constexpr auto members<Task> = record("Task",
    member("id", &Task::id).required(),
    member("title", &Task::title).required(),
    member("body", &Task::body),
    member("sourceId", &Task::source_id).required(),
    member("sourceLabel", &Task::source_label),
    member("channel", &Task::channel),
    member("priority", &Task::priority),
    member("status", &Task::status),
    member("createdAt", &Task::created_at).required(),
    member("dueAt", &Task::due_at),
    member("actions", &Task::actions),
    member("meta", &Task::meta),
    member("doneAt", &Task::done_at),
    member("updatedAt", &Task::updated_at),
    member("via", &Task::via));
// clang-format on

}  // namespace orvi
