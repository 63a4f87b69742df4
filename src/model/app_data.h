#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/result.h"
#include "json/members.h"
#include "json/shared.h"
#include "json/text_writer.h"
#include "model/log_entry.h"
#include "model/rule.h"
#include "model/settings.h"
#include "model/source.h"
#include "model/task.h"

namespace orvi {

template <class T>
using SharedList = std::vector<Shared<T>>;

/// Everything that is stored. A copy shares every record of the lists with the original.
struct AppData {
  SharedList<Task> tasks;  ///< Newest first.
  SharedList<Source> sources;
  SharedList<Rule> rules;         ///< In the order in which they are tried.
  SharedList<LogEntry> activity;  ///< Newest first.
  Settings settings;
  std::uint32_t version = 0;
};

/// The data at one moment. It never changes, so any thread may keep and read it.
using Snapshot = std::shared_ptr<const AppData>;

Result<AppData> read_app_data(std::string_view text);

/// The pretty form, with the settings as they stand. The result points into the records of `data`.
[[nodiscard]] TextWriter write_app_data_json(const AppData& data);

[[nodiscard]] std::string write_app_data_compact(const AppData& data);

/// The first record of a SharedList with that id, or null.
template <class List>
[[nodiscard]] auto* find_by_id(List& list, std::string_view id) {
  const auto found = std::ranges::find_if(list, [&](const auto& item) { return item->id == id; });
  return found == list.end() ? nullptr : &*found;
}

/// Removes every record with that id.
template <class T>
void erase_by_id(SharedList<T>& list, std::string_view id) {
  std::erase_if(list, [&](const auto& item) { return item->id == id; });
}

inline void insert_task_first(SharedList<Task>& tasks, Shared<Task> task) {
  tasks.insert(tasks.begin(), std::move(task));
}

// clang-format off
template <> inline constexpr auto members<AppData> = record("AppData",
    member("tasks", &AppData::tasks),
    member("sources", &AppData::sources),
    member("rules", &AppData::rules),
    member("activity", &AppData::activity),
    member("settings", &AppData::settings),
    member("version", &AppData::version));
// clang-format on

}  // namespace orvi
