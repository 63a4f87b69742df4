#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "engine/templates.h"
#include "json/value.h"
#include "model/app_data.h"

namespace orvi {

/// Something that happened, as the rules see it. The steps of one run share it and change it:
/// creating a task sets `task_id`, and a request or an AI decision sets `response`.
struct RuleEvent {
  std::string event;
  std::optional<std::string> source_id;
  std::optional<std::string> task_id;
  Json payload;
  Json action;            ///< The button that was clicked, or null.
  Json response;          ///< The latest HTTP result or AI decision, or null.
  std::size_t depth = 0;  ///< 0 from outside the engine; one more for each event raised by one.

  /// An event raised by a step of this one: the same source, task and button, one level deeper.
  [[nodiscard]] RuleEvent chained(std::string name, Json new_payload, Json new_response) const;
};

/// What templates and conditions read: "event", "task", "source", "payload", "action", "response"
/// and "app". The payload, the action and the response are read in the event, which must outlive
/// the context, so that each rule and step does not copy them. A source's token is never in it.
using RuleContext = TemplateScope;

[[nodiscard]] RuleContext build_rule_context(const AppData& data, const RuleEvent& event);

}  // namespace orvi
