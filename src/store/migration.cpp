/*
 * Brings data of an older version up to the current one by turning the keyword triggers of sources
 * into rules and adding the demo rules and task. Items whose id is already there are left alone,
 * so the user's edits to them survive. A separate pass gives repeated rule ids new values.
 */
#include "store/migration.h"

#include <unordered_set>

#include "base/ids.h"
#include "base/text.h"
#include "model/vocabulary.h"
#include "store/sample_content.h"

namespace orvi {
namespace {

// "title" and "body" give one condition each; any other field gives both, and since the rule
// matches "any", either is enough.
std::vector<Condition> keyword_conditions(const Trigger& trigger, const std::string& keyword) {
  std::vector<Condition> conditions;
  if (trigger.field != "body") conditions.push_back({"payload.title", "contains", keyword});
  if (trigger.field != "title") conditions.push_back({"payload.body", "contains", keyword});
  return conditions;
}

// The id depends only on the source and the position, so the third trigger of source "s1" is
// "legacy-s1-2" on each run and can be found again. A missing or unknown priority becomes "high".
Rule legacy_rule(const Source& source, std::size_t position) {
  const Trigger& trigger = source.triggers[position];
  const std::string keyword(trim(trigger.contains));
  const bool has_priority = trigger.priority && is_one_of(*trigger.priority, priorities);
  return {
      .id = fmt::format("legacy-{}-{}", source.id, position),
      .name = fmt::format("{} keyword · “{}”", source.label, keyword),
      .event = "webhook.received",
      .source_id = source.id,
      .match = "any",
      .conditions = keyword_conditions(trigger, keyword),
      .actions = {make_engine_set_field("priority", has_priority ? *trigger.priority : "high")},
  };
}

}  // namespace

void migrate_data(AppData& data) {
  if (data.version >= current_data_version) return;

  const SharedList<Rule> existing = data.rules;
  const auto add_if_new = [&](const Shared<Rule>& rule) {
    if (!find_by_id(existing, rule->id)) data.rules.push_back(rule);
  };
  for (const auto& source : data.sources) {
    for (std::size_t position = 0; position < source->triggers.size(); ++position) {
      // Skipped triggers still count: after a blank first trigger, the second one keeps position 1
      // in its id.
      if (is_blank(source->triggers[position].contains)) continue;
      add_if_new(legacy_rule(*source, position));
    }
  }
  std::ranges::for_each(demo_rules(), add_if_new);

  const Shared<Task> refund = demo_refund_task();
  if (!find_by_id(data.tasks, refund->id)) insert_task_first(data.tasks, refund);
  data.version = current_data_version;
}

void give_rules_distinct_ids(AppData& data) {
  std::unordered_set<std::string> seen;
  for (Shared<Rule>& rule : data.rules) {
    // The first rule with an id keeps it and later ones change: of "a", "b", "a", only the third
    // gets a new id.
    if (seen.insert(rule->id).second) continue;
    rule.edit([](Rule& repeated) { repeated.id = "rule-" + new_uuid_text(); });
  }
}

}  // namespace orvi
