#include "commands/rules.h"

#include <algorithm>

#include "base/text.h"
#include "commands/find_or_add.h"
#include "json/read.h"

namespace orvi {
namespace {

constexpr std::size_t rule_name_limit = 120;

std::optional<std::string> source_filter(const Json& input) {
  std::optional id = trimmed_member(input, "sourceId");
  if (id == "" || id == "any") return std::nullopt;
  return id;
}

void apply_rule_input(Rule& rule, const Json& input) {
  if (const auto name = text_member(input, "name")) rule.name = take_chars(*name, rule_name_limit);
  assign_if(rule.enabled, bool_member(input, "enabled"));
  rule.event =
      unless_blank(trimmed_member(input, "event").value_or(""), unless_blank(rule.event, "*"));
  if (find_member(input, "sourceId")) rule.source_id = source_filter(input);
  if (const auto match = text_member(input, "match")) rule.match = *match == "any" ? "any" : "all";
  assign_if(rule.conditions, readable_member<std::vector<Condition>>(input, "conditions"));
  assign_if(rule.actions, readable_member<std::vector<EngineAction>>(input, "actions"));
  assign_if(rule.stop_on_match, bool_member(input, "stopOnMatch"));
}

}  // namespace

Result<Snapshot> save_rule(App& app, const Json& input) {
  return change_data(app, [&](AppData& data) {
    const std::size_t count_before = data.rules.size();
    find_or_add(data.rules, input, Rule{}).edit([&](Rule& rule) {
      apply_rule_input(rule, input);
      const bool is_new = data.rules.size() > count_before;
      if (is_new) rule.name = unless_blank(rule.name, "Untitled rule");
    });
  });
}

Result<Snapshot> delete_rule(App& app, const std::string& id) {
  return change_data(app, [&](AppData& data) { erase_by_id(data.rules, id); });
}

Result<Snapshot> reorder_rules(App& app, const std::vector<std::string>& ids) {
  return change_data(app, [&](AppData& data) {
    std::span unplaced(data.rules);
    for (const std::string& id : ids) {
      auto* named = find_by_id(unplaced, id);
      if (!named) continue;
      std::rotate(unplaced.data(), named, named + 1);
      unplaced = unplaced.subspan(1);
    }
  });
}

Result<RuleTestResult> test_rule(App& app, const Rule& rule, const std::string& payload) {
  return parse_json(payload)
      .map_error(prefix_with("Invalid JSON payload: "))
      .map([&](const Json& value) {
        return dry_run(rule, value, snapshot_app_data(app)->settings);
      });
}

Result<Snapshot> clear_activity(App& app) {
  return change_data(app, [](AppData& data) { data.activity.clear(); });
}

}  // namespace orvi
