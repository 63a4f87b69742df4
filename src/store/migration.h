#pragma once

#include <cstdint>

#include "model/app_data.h"

namespace orvi {

inline constexpr std::uint32_t current_data_version = 2;

/// Brings older data up to date: keyword triggers become rules, and the sample rules and the
/// sample approval task are added where they are missing. Current or newer data is left alone.
void migrate_data(AppData& data);

/// Gives each rule whose id repeats an earlier rule's a new id, as a hand-written file may have
/// them: saving one rule must not overwrite another. All other ids stay.
void give_rules_distinct_ids(AppData& data);

}  // namespace orvi
