#include "engine/rule_event.h"

#include "json/write.h"

namespace orvi {
namespace {

Json task_in_context(const AppData& data, const std::optional<std::string>& id) {
  const auto* task = id ? find_by_id(data.tasks, *id) : nullptr;
  return task ? task_to_value(**task) : Json();
}

Json source_in_context(const AppData& data, const std::optional<std::string>& id) {
  const auto* found = id ? find_by_id(data.sources, *id) : nullptr;
  if (!found) return nullptr;
  const Source& source = **found;
  return {
      {"id", source.id},
      {"label", source.label},
      {"channel", source.channel},
      {"enabled", source.enabled},
      {"defaultPriority", source.default_priority},
  };
}

}  // namespace

RuleEvent RuleEvent::chained(std::string name, Json new_payload, Json new_response) const {
  return {
      .event = std::move(name),
      .source_id = source_id,
      .task_id = task_id,
      .payload = std::move(new_payload),
      .action = action,
      .response = std::move(new_response),
      .depth = depth + 1,
  };
}

RuleContext build_rule_context(const AppData& data, const RuleEvent& event) {
  Json own = {
      {"event",
       {{"kind", event.event},
        {"sourceId", to_value(event.source_id)},
        {"taskId", to_value(event.task_id)}}},
      {"task", task_in_context(data, event.task_id)},
      {"source", source_in_context(data, event.source_id)},
      {"app", {{"port", data.settings.webhook_port}}},
  };
  return {std::move(own),
          {{"payload", &event.payload}, {"action", &event.action}, {"response", &event.response}}};
}

}  // namespace orvi
