/*
 * Supplies the default buttons, converts buttons to and from JSON, and keeps their ids distinct
 * within a list.
 */
#include "model/action.h"

#include <unordered_set>

#include "base/ids.h"
#include "json/read.h"
#include "json/write.h"

namespace orvi {

std::vector<Action> default_task_actions() {
  return {
      {.id = "done", .label = "Done", .type = "done"},
      {.id = "snooze15", .label = "Snooze 15m", .type = "snooze", .value = Json(15)},
  };
}

Json action_to_value(const Action& action) {
  return to_value(action);
}

std::optional<std::vector<Action>> actions_member(const Json& input) {
  return readable_member<std::vector<Action>>(input, "actions");
}

std::vector<Action> with_distinct_ids(std::vector<Action> buttons) {
  std::unordered_set<std::string> seen;
  for (Action& button : buttons) {
    // insert() reports false for an id already seen: of a, b, a only the third button gets a new
    // id.
    if (!seen.insert(button.id).second) button.id = new_uuid_text();
  }
  return buttons;
}

}  // namespace orvi
