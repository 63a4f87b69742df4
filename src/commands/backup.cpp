#include "commands/backup.h"

#include "json/read.h"
#include "store/data_file.h"
#include "store/migration.h"

namespace orvi {
namespace {

/// Any object reads as empty data; this keeps some other JSON file from wiping the board.
bool has_settings(std::string_view backup) {
  const Result<Json> document = parse_json(backup);
  return document && find_member(*document, "settings");
}

}  // namespace

std::string export_data(App& app) {
  AppData backup = *snapshot_app_data(app);
  protect_secrets(backup.settings, app.secrets);
  return write_app_data_json(backup).text();
}

Result<Snapshot> import_data(App& app, const std::string& json) {
  Result<AppData> backup = read_app_data(json);
  if (!backup) return fail("Invalid backup JSON: " + backup.error());
  if (!has_settings(json)) return fail("Backup appears invalid (missing settings)");
  unprotect_secrets(backup->settings, app.secrets);
  migrate_data(*backup);
  give_rules_distinct_ids(*backup);
  return change_data(app, [&](AppData& data) {
    return check_new_secrets(data.settings, backup->settings, app.secrets).map([&] {
      data = std::move(*backup);
    });
  });
}

}  // namespace orvi
