#pragma once

#include <array>
#include <string_view>

// The records hold these as plain texts, and the readers take any text, so that data from a newer
// or a foreign source survives. The lists are enforced where a value enters.

namespace orvi {

inline constexpr auto channels = std::to_array<std::string_view>(
    {"call", "email", "whatsapp", "chat", "agent", "manual", "other"});

inline constexpr auto priorities =
    std::to_array<std::string_view>({"critical", "high", "normal", "low"});

inline constexpr auto statuses = std::to_array<std::string_view>({"open", "in_progress", "done"});

}  // namespace orvi
