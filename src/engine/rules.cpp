#include "engine/rules.h"

#include <algorithm>

#include "base/text.h"
#include "engine/conditions.h"
#include "engine/steps.h"
#include "platform/this_process.h"
#include "state/activity.h"
#include "state/events.h"

namespace orvi {
namespace {

constexpr std::size_t max_chain_depth = 6;

bool event_matches(const Rule& rule, std::string_view event_name) {
  const std::string_view wanted = trim(rule.event);
  return wanted == "*" || wanted == event_name;
}

bool source_matches(const Rule& rule, const std::optional<std::string>& source_id) {
  const std::string_view wanted = rule.source_id ? trim(*rule.source_id) : "";
  return wanted.empty() || wanted == "*" || wanted == "any" || source_id == wanted;
}

bool conditions_match(const Rule& rule, const RuleContext& context) {
  const auto holds = [&](const Condition& one) { return condition_holds(context, one); };
  if (rule.match == "any" && !rule.conditions.empty()) {
    return std::ranges::any_of(rule.conditions, holds);
  }
  return std::ranges::all_of(rule.conditions, holds);
}

void fire_rule(App& app, const Rule& rule, RuleEvent& event) {
  const std::string name = unless_blank(rule.name, "Unnamed rule");
  log_activity(app, "rule", true, "Rule fired · " + name,
               fmt::format("{} · {} action(s)", event.event, rule.actions.size()));
  run_engine_actions(app, event, rule.actions);
  if (rule.stop_on_match) {
    log_activity(app, "rule", true, "Stopped after · " + name,
                 "First-match rule — lower rules skipped");
  }
}

/// The context, and the copy of the whole that a path of full stops may have made, is gone before
/// the rule's steps run.
bool rule_matches_now(App& app, const Rule& rule, const RuleEvent& event) {
  const RuleContext context = build_rule_context(*snapshot_app_data(app), event);
  return rule_matches_event(rule, event.event, event.source_id, context);
}

void run_rules(App& app, RuleEvent event) {
  if (event.depth > max_chain_depth) {
    log_activity(
        app, "rule", false, "Loop guard stopped a chain",
        fmt::format("“{}” was emitted more than {} levels deep.", event.event, max_chain_depth));
    return;
  }
  bool fired = false;
  for (const SharedList<Rule> rules = snapshot_app_data(app)->rules; const auto& rule : rules) {
    if (!rule->enabled || !rule_matches_now(app, *rule, event)) continue;
    fire_rule(app, *rule, event);
    fired = true;
    if (rule->stop_on_match) break;
  }
  if (fired) emit_app_event(app, ui_event::tasks_changed);
}

}  // namespace

void run_rules_for_event(App& app, RuleEvent event) {
  const bool is_from_outside = event.depth == 0;
  run_rules(app, std::move(event));
  // The event, and every response that its steps fetched, are gone by now.
  if (is_from_outside) release_free_memory();
}

bool rule_matches_event(const Rule& rule, std::string_view event_name,
                        const std::optional<std::string>& source_id, const RuleContext& context) {
  return event_matches(rule, event_name) && source_matches(rule, source_id) &&
         conditions_match(rule, context);
}

}  // namespace orvi
