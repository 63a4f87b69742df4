#include "commands/tasks.h"

#include "buttons/task_buttons.h"
#include "engine/rules.h"
#include "intake/signals.h"
#include "store/tasks.h"

namespace orvi {

Result<Snapshot> get_state(App& app) {
  return expire_signal_tasks(app.state.store).map([&](std::size_t /*closed*/) {
    return snapshot_app_data(app);
  });
}

Result<Snapshot> create_task(App& app, const Json& input) {
  return create_task_from_value(app.state.store, input).map([&](const Shared<Task>& task) {
    run_rules_for_event(app, {.event = "task.created",
                              .task_id = task->id,
                              .payload = {{"title", task->title}, {"priority", task->priority}}});
    return snapshot_app_data(app);
  });
}

Result<Snapshot> update_task(App& app, const std::string& id, const Json& patch) {
  return change_data(app, [&](AppData& data) {
    if (auto* found = find_by_id(data.tasks, id)) {
      found->edit([&](Task& task) { patch_task(task, patch); });
    }
  });
}

Result<Snapshot> delete_task(App& app, const std::string& id) {
  return change_data(app, [&](AppData& data) { erase_by_id(data.tasks, id); });
}

Result<Snapshot> delete_all_tasks(App& app) {
  return change_data(app, [](AppData& data) { data.tasks.clear(); });
}

Result<Snapshot> delete_tasks_by_source(App& app, const std::string& source_id) {
  return change_data(app, [&](AppData& data) {
    std::erase_if(data.tasks, [&](const auto& task) { return task->source_id == source_id; });
  });
}

Result<ActionReply> trigger_action(Modules& modules, const std::string& task_id,
                                   const std::string& action_id) {
  return run_task_action(modules, task_id, action_id).map([&](const std::string& toast) {
    return ActionReply{page_state(*snapshot_app_data(modules.app)), toast};
  });
}

}  // namespace orvi
