#pragma once

#include <optional>
#include <span>
#include <string>

#include "engine/rule_event.h"
#include "model/action.h"
#include "state/app.h"

namespace orvi {

/// Runs steps in order, each against a fresh context. A step that fails says so in the activity
/// log, and the next one runs.
void run_engine_actions(App& app, RuleEvent& event, std::span<const EngineAction> steps);

/// The template of a message or an event name: the member meant for it when that is there, even
/// empty, else `value` when that is a text.
[[nodiscard]] std::string text_or_value(const std::optional<std::string>& text,
                                        const std::optional<Json>& value);

/// The event that an "emit_event" step or an "emit" button raises; nothing when its name is blank.
[[nodiscard]] std::optional<RuleEvent> emitted_event(const RuleEvent& parent, std::string name,
                                                     Json payload);

}  // namespace orvi
