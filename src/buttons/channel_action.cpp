#include "buttons/channel_action.h"

#include "modules/connector.h"
#include "state/activity.h"
#include "store/tasks.h"

namespace orvi {

Result<std::string> run_channel_action(Modules& modules, const Task& task, const Action& button) {
  const std::string action_id =
      button.value && button.value->is_string() ? button.value->get<std::string>() : "";
  if (action_id.empty()) return fail("Channel action has no id");
  const Result<ConnectorOutcome> outcome = run_connector_action(modules, task, action_id);
  if (!outcome) return fail(outcome.error());

  log_activity(modules.app, "action", true, "Channel action · " + button.label, outcome->message);
  if (!outcome->closes_card) return outcome->message;
  const Result<TaskEdit> closed =
      try_edit_task(modules.app.state.store, task.id,
                    [](Task& closing) { patch_task(closing, {{"status", "done"}}); });
  if (!closed) return fail(closed.error());
  if (*closed == TaskEdit::task_gone) return outcome->message + " (the card was already removed)";
  return outcome->message;
}

}  // namespace orvi
