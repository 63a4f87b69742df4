#pragma once

#include <string>

#include "base/clock.h"
#include "json/members.h"

namespace orvi {

/// One entry of the activity log.
struct LogEntry {
  std::string id;
  Time at = 0;
  std::string kind;
  bool ok = false;
  std::string title;
  std::string detail;
};

// clang-format off
template <> inline constexpr auto members<LogEntry> = record("LogEntry",
    member("id", &LogEntry::id),
    member("at", &LogEntry::at),
    member("kind", &LogEntry::kind),
    member("ok", &LogEntry::ok),
    member("title", &LogEntry::title),
    member("detail", &LogEntry::detail));
// clang-format on

}  // namespace orvi
