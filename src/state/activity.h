#pragma once

#include <cstddef>
#include <string_view>

#include "state/app.h"

namespace orvi {

inline constexpr std::size_t activity_limit = 150;

/// Puts an entry at the front of the activity log, drops the oldest beyond the limit, and saves.
///
/// Takes the store lock. The texts may be any bytes: what is not UTF-8 is replaced. A failed save
/// is shown to the user and not reported to the caller, whose work has already happened.
void log_activity(App& app, std::string_view kind, bool ok, std::string_view title,
                  std::string_view detail);

}  // namespace orvi
