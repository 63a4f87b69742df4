/*
 * Turns manifests and stored instance states into the summaries that a page shows. One call reads
 * the state file and takes the app data once, so the whole list rests on the same two readings.
 * Field values pass through one function that keeps secrets and unopened texts out of the result.
 */
#include "modules/summary.h"

#include "modules/installed.h"
#include "modules/sealed_config.h"
#include "modules/secret_mask.h"

namespace orvi {
namespace {

/// `stored` is null when the instance has no value for the field.
Json shown_value(const ConfigField& field, const Json* stored) {
  // Comes before the secret test, so an unopened secret shows as empty and not as the mask. Its
  // key in `unopened_fields` tells it from a field that was never set.
  if (stored && is_unopened(*stored)) return "";
  const Json& value = stored ? *stored : field.default_value;
  if (!field.is_secret()) return value;
  // A secret "abc" shows as the mask, while "" or a value that is no text shows as "". A secret's
  // default is masked in the same way.
  const bool is_set = value.is_string() && !value.get_ref<const std::string&>().empty();
  return is_set ? secret_mask : "";
}

/// Of two sources with one id, the later.
std::string channel_label(const AppData& data, std::string_view source_id) {
  // An id that matches no source serves as its own label.
  std::string_view label = source_id;
  for (const Shared<Source>& source : data.sources) {
    if (source->id == source_id) label = source->label;
  }
  return std::string(label);
}

ModuleSummary build_module_summary(const ModuleManifest& manifest, const ModuleState& state,
                                   const std::string& instance_id, const AppData& data) {
  ModuleSummary summary = summarize_module_instance(manifest, state);
  summary.id = instance_id;
  // A bound source takes the place of the manifest's target, so the label must be looked up after
  // this.
  assign_if(summary.channel_id, bound_source_id(instance_id));
  summary.channel_label = channel_label(data, summary.channel_id);
  return summary;
}

}  // namespace

ModuleSummary summarize_module_instance(const ModuleManifest& manifest, const ModuleState& state) {
  JsonMap values;
  std::optional<std::vector<std::string>> unopened;
  // Goes by the declared fields, so a stored value whose key the manifest no longer declares does
  // not reach the page.
  for (const ConfigField& field : manifest.config) {
    const auto found = state.config.find(field.key);
    const Json* stored = found == state.config.end() ? nullptr : &found->second;
    if (stored && is_unopened(*stored)) {
      if (!unopened) unopened.emplace();
      unopened->push_back(field.key);
    }
    values[field.key] = shown_value(field, stored);
  }
  return {
      .id = manifest.id,
      .module_id = manifest.id,
      .channel_id = manifest.target_source_id,
      .name = manifest.name,
      .version = manifest.version,
      .description = manifest.description,
      .author = manifest.author,
      .runtime = manifest.runtime,
      .target_source_id = manifest.target_source_id,
      .schedule = manifest.schedule,
      .config = manifest.config,
      .variables = manifest.variables,
      .actions = manifest.actions,
      .permissions = manifest.permissions,
      .suggested_rules = manifest.suggested_rules,
      .enabled = state.enabled,
      .config_values = std::move(values),
      .unopened_fields = std::move(unopened),
      .last_run_at = state.last_run_at,
      .last_status = state.last_status,
      .last_error = state.last_error,
  };
}

Result<ModuleList> list_modules(App& app) {
  const Result<ModulesFile> file = load_app_modules_state(app);
  if (!file) return fail(file.error());
  const Snapshot data = snapshot_app_data(app);
  ModuleList list;
  for (const auto& [manifest, dir] : list_installed_modules(app)) {
    list.push_back(build_module_summary(manifest, file->state_of(manifest.id), manifest.id, *data));
    for (const auto& [id, state] : file->modules) {
      // The test for a bound source keeps a stored entry of the default instance, already added
      // above, from being listed twice.
      if (bound_source_id(id) && is_instance_of(id, manifest.id)) {
        list.push_back(build_module_summary(manifest, state, id, *data));
      }
    }
  }
  return list;
}

}  // namespace orvi
