#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/rule_event.h"
#include "model/rule.h"
#include "state/app.h"

namespace orvi {

/// Runs, in order, every enabled rule that matches the event, and the rules of the events that
/// their steps raise. Whatever goes wrong ends in the activity log.
///
/// Runs on the calling thread and can take long, since steps call out: never call it on the UI
/// thread or from inside a change of the store.
void run_rules_for_event(App& app, RuleEvent event);

/// Tests the rule's event name, source and conditions, but not whether it is enabled.
[[nodiscard]] bool rule_matches_event(const Rule& rule, std::string_view event_name,
                                      const std::optional<std::string>& source_id,
                                      const RuleContext& context);

}  // namespace orvi
