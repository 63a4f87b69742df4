#include "commands/table.h"

#include <vector>

#include "commands/ai.h"
#include "commands/backup.h"
#include "commands/desktop_services.h"
#include "commands/modules.h"
#include "commands/relay.h"
#include "commands/rules.h"
#include "commands/settings.h"
#include "commands/sources.h"
#include "commands/tasks.h"
#include "commands/window.h"
#include "modules/updates.h"
#include "relay/status.h"

namespace orvi {

std::span<const Command> command_table() {
  // clang-format off
  static const std::vector<Command> table = {
      // Tasks
      command("get_state", get_state),
      command("create_task", create_task, "input").off_ui_thread(),
      command("update_task", update_task, "id", "patch"),
      command("delete_task", delete_task, "id"),
      command("delete_all_tasks", delete_all_tasks),
      command("delete_tasks_by_source", delete_tasks_by_source, "sourceId"),
      command("trigger_action", trigger_action, "taskId", "actionId").off_ui_thread(),

      // Sources
      command("save_source", save_source, "input"),
      command("delete_source", delete_source, "id"),
      command("test_source", test_source, "sourceId").off_ui_thread(),

      // Rules and activity
      command("save_rule", save_rule, "input"),
      command("delete_rule", delete_rule, "id"),
      command("reorder_rules", reorder_rules, "ids"),
      command("test_rule", test_rule, "rule", "payload"),
      command("clear_activity", clear_activity),

      // Settings, the shortcut and the webhook server
      command("set_shortcut", set_shortcut, "shortcut"),
      command("shortcut_status", shortcut_status),
      command("set_settings", set_settings, "patch"),
      command("webhook_status", webhook_status),

      // The window
      command("set_collapsed", set_collapsed, "collapsed"),
      command("set_dock_edge", set_dock_edge, "edge"),
      command("start_tray_drag", start_tray_drag),
      command("minimize_window", minimize_window),
      command("toggle_maximize", toggle_maximize),
      command("close_window", exit_app),  // There is only the one.

      // Desktop services
      command("pick_directory", pick_directory),
      command("exit_app", exit_app),
      command("open_external", open_external, "url"),
      command("copy_text", copy_text, "text"),

      // Backups and AI models
      command("export_data", export_data),
      command("import_data", import_data, "json"),
      command("fetch_ai_models", fetch_ai_models, "baseUrl", "apiKey").off_ui_thread(),

      // The relay
      command("relay_start", relay_start, "url", "channel", "token"),
      command("relay_stop", relay_stop),
      command("relay_status", snapshot_relay_status),

      // Modules
      command("modules_list", list_modules),
      command("module_review", module_review, "bytes").off_ui_thread(),
      command("module_install", module_install, "fileName", "bytes", "reviewedDigest")
          .off_ui_thread(),
      command("module_uninstall", module_uninstall, "id").off_ui_thread(),
      command("module_set_package_enabled", module_set_package_enabled, "moduleId", "enabled")
          .off_ui_thread(),
      command("module_check_updates", check_updates, "indexUrl").off_ui_thread(),
      command("module_apply_update", apply_update, "id", "url", "sha256").off_ui_thread(),
      command("module_set_enabled", module_set_enabled, "id", "enabled").off_ui_thread(),
      command("module_save_config", module_save_config, "id", "config").off_ui_thread(),
      command("module_run_now", module_run_now, "id").off_ui_thread(),
      command("module_stop_run", module_stop_run),
      command("module_create_instance", module_create_instance, "moduleId", "sourceId")
          .off_ui_thread(),
      command("module_create_channel", module_create_channel, "moduleId", "label", "channel",
              "priority").off_ui_thread(),
  };
  // clang-format on
  return table;
}

}  // namespace orvi
