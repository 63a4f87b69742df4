#include "engine/dry_run.h"

#include "engine/rules.h"
#include "engine/templates.h"

namespace orvi {
namespace {

std::string summarize_step(const RuleContext& context, const EngineAction& step) {
  const std::string& type = step.type;
  const auto rendered = [&](const std::string& text) {
    return type + ": " + render_template(context, text);
  };
  if (type == "notify") return rendered(step.message.value_or(""));
  if (type == "ai_decide") return rendered(step.prompt.value_or(""));
  if (type == "emit_event") return rendered(step.event.value_or(""));
  if (type == "create_task") return rendered(step.title.value_or("New task"));
  if (type == "http_request") return rendered(step.request ? step.request->url : "?");
  if (type == "add_button") return "add_button: " + (step.action ? step.action->label : "?");
  if (type == "set_field") {
    return fmt::format("set_field {} = {}", step.field.value_or("?"),
                       value_to_text(render_value(context, step.value.value_or(nullptr))));
  }
  return type + ": (rendered)";
}

}  // namespace

RuleTestResult dry_run(const Rule& rule, const Json& payload, const Settings& settings) {
  if (!rule.enabled) return {.rule_name = rule.name, .action_summaries = {"Rule is disabled"}};

  const RuleEvent event{.event = rule.event, .source_id = rule.source_id, .payload = payload};
  const RuleContext context = build_rule_context({.settings = settings}, event);
  if (!rule_matches_event(rule, event.event, event.source_id, context)) {
    return {.rule_name = rule.name, .action_summaries = {"Conditions did not match"}};
  }
  RuleTestResult result{true, rule.name, rule.actions.size()};
  for (const EngineAction& step : rule.actions) {
    result.action_summaries.push_back(summarize_step(context, step));
  }
  return result;
}

}  // namespace orvi
