#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/result.h"
#include "json/members.h"
#include "modules/manifest.h"
#include "modules/state_file.h"
#include "state/app.h"

namespace orvi {

/// One instance as the page sees it.
struct ModuleSummary {
  std::string id;
  std::string module_id;
  std::string channel_id;
  std::string channel_label;
  std::string name;
  std::string version;
  std::string description;
  std::string author;
  std::string runtime;
  std::string target_source_id;
  ModuleSchedule schedule;
  std::vector<ConfigField> config;
  std::vector<ModuleVariable> variables;
  std::vector<ChannelActionDecl> actions;
  ModulePermissions permissions;
  std::vector<Json> suggested_rules;
  bool enabled = false;
  JsonMap config_values;  ///< One for each declared field, and never a secret.
  /// Fields shown empty since their texts did not open here; left out when there are none.
  std::optional<std::vector<std::string>> unopened_fields;
  std::optional<Time> last_run_at;
  std::optional<std::string> last_status;
  std::optional<std::string> last_error;
};

using ModuleList = std::vector<ModuleSummary>;

/// Names the default instance and no channel label, whichever instance the state belongs to.
[[nodiscard]] ModuleSummary summarize_module_instance(const ModuleManifest& manifest,
                                                      const ModuleState& state);

/// Each installed module's default instance, followed by its channel instances. Needs no lock.
Result<ModuleList> list_modules(App& app);

// clang-format off
template <> inline constexpr auto members<ModuleSummary> = record("ModuleSummary",
    member("id", &ModuleSummary::id),
    member("moduleId", &ModuleSummary::module_id),
    member("channelId", &ModuleSummary::channel_id),
    member("channelLabel", &ModuleSummary::channel_label),
    member("name", &ModuleSummary::name),
    member("version", &ModuleSummary::version),
    member("description", &ModuleSummary::description),
    member("author", &ModuleSummary::author),
    member("runtime", &ModuleSummary::runtime),
    member("targetSourceId", &ModuleSummary::target_source_id),
    member("schedule", &ModuleSummary::schedule),
    member("config", &ModuleSummary::config),
    member("variables", &ModuleSummary::variables),
    member("actions", &ModuleSummary::actions),
    member("permissions", &ModuleSummary::permissions),
    member("suggestedRules", &ModuleSummary::suggested_rules),
    member("enabled", &ModuleSummary::enabled),
    member("configValues", &ModuleSummary::config_values),
    member("unopenedFields", &ModuleSummary::unopened_fields).left_out_when_absent(),
    member("lastRunAt", &ModuleSummary::last_run_at),
    member("lastStatus", &ModuleSummary::last_status),
    member("lastError", &ModuleSummary::last_error));
// clang-format on

}  // namespace orvi
