#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "json/members.h"
#include "json/value.h"
#include "model/app_data.h"

namespace orvi {

struct RuleTestResult {
  bool matched = false;
  std::string rule_name;
  std::size_t actions_would_fire = 0;
  std::vector<std::string> action_summaries;  ///< One for each step, or why the rule did not match.
  std::optional<std::string> error;           ///< Part of the answer's shape; never set.
};

/// Says what a rule would do with a payload, as if its own event had come from its own source.
/// Nothing is stored or sent.
[[nodiscard]] RuleTestResult dry_run(const Rule& rule, const Json& payload,
                                     const Settings& settings);

// clang-format off
template <> inline constexpr auto members<RuleTestResult> = record("RuleTestResult",
    member("matched", &RuleTestResult::matched),
    member("rule_name", &RuleTestResult::rule_name),
    member("actions_would_fire", &RuleTestResult::actions_would_fire),
    member("action_summaries", &RuleTestResult::action_summaries),
    member("error", &RuleTestResult::error));
// clang-format on

}  // namespace orvi
