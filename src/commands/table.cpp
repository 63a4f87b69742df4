#include "commands/table.h"

#include <vector>

#include "commands/ai.h"
#include "commands/backup.h"
#include "commands/rules.h"
#include "commands/sources.h"
#include "commands/tasks.h"

namespace orvi {

std::span<const Command> command_table() {
  static const std::vector<Command> table = {
      // Tasks
      command("get_state", get_state), command("create_task", create_task, "input").off_ui_thread(),
      command("update_task", update_task, "id", "patch"), command("delete_task", delete_task, "id"),
      command("delete_all_tasks", delete_all_tasks),
      command("delete_tasks_by_source", delete_tasks_by_source, "sourceId"),
      command("trigger_action", trigger_action, "taskId", "actionId").off_ui_thread(),

      // Sources
      command("save_source", save_source, "input"), command("delete_source", delete_source, "id"),
      command("test_source", test_source, "sourceId").off_ui_thread(),

      // Rules and activity
      command("save_rule", save_rule, "input"), command("delete_rule", delete_rule, "id"),
      command("reorder_rules", reorder_rules, "ids"),
      command("test_rule", test_rule, "rule", "payload"), command("clear_activity", clear_activity),

      // Settings and the shortcut

      // The window

      // Desktop services

      // Backups and AI models
      command("export_data", export_data), command("import_data", import_data, "json"),
      command("fetch_ai_models", fetch_ai_models, "baseUrl", "apiKey").off_ui_thread(),

      // The relay

      // Modules
  };
  return table;
}

}  // namespace orvi
