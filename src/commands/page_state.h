#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "json/members.h"
#include "model/app_data.h"

namespace orvi {

/// The data as the page is given it. A secret that did not open here is surely not the secret, so
/// the page gets it empty, and its key in `unopened_secrets` so that it can ask for it again.
/// Without such a secret the text is that of the data itself.
struct PageState {
  SharedList<Task> tasks;
  SharedList<Source> sources;
  SharedList<Rule> rules;
  SharedList<LogEntry> activity;
  Settings settings;
  std::uint32_t version = 0;
  std::optional<std::vector<std::string_view>> unopened_secrets;
};

/// Shares the records of `data`.
[[nodiscard]] PageState page_state(const AppData& data);

// clang-format off
template <> inline constexpr auto members<PageState> = record("PageState",
    member("tasks", &PageState::tasks),
    member("sources", &PageState::sources),
    member("rules", &PageState::rules),
    member("activity", &PageState::activity),
    member("settings", &PageState::settings),
    member("version", &PageState::version),
    member("unopenedSecrets", &PageState::unopened_secrets).left_out_when_absent());
// clang-format on

static_assert(members<PageState>.size == members<AppData>.size + 1,
              "the page is given every member of the data");

}  // namespace orvi
