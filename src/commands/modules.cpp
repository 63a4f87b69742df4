#include "commands/modules.h"

#include <tuple>

#include "base/ids.h"
#include "base/text.h"
#include "model/vocabulary.h"
#include "modules/install.h"
#include "modules/installed.h"
#include "modules/layout.h"
#include "modules/runner.h"
#include "modules/secret_mask.h"
#include "modules/validation.h"
#include "state/events.h"

namespace orvi {
namespace {

std::string_view as_text(const PackageBytes& bytes) {
  return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

/// How a command that changes the instances ends. Needs the module lock.
Result<ModuleList> change_and_list(App& app, const std::function<Result<>(ModulesFile&)>& edit) {
  return change_modules_state(app, edit).and_then([&] {
    emit_app_event(app, ui_event::modules_changed);
    return list_modules(app);
  });
}

/// Edits the state of an instance of an installed module; one that has none gets the default.
Result<ModuleList> change_instance(
    Modules& modules, const std::string& id,
    const std::function<Result<>(const ModuleManifest&, ModuleState&)>& edit) {
  const Modules::Lock lock = modules.lock();
  const std::optional instance = find_installed_module(id, list_installed_modules(modules.app));
  if (!instance) return fail(std::string(unknown_module));
  return change_and_list(modules.app, [&](ModulesFile& file) {
    return edit(instance->module.manifest, file.modules[id]);
  });
}

Result<> add_channel_instance(ModulesFile& file, const ModuleManifest& manifest,
                              std::string_view source_id) {
  const auto [entry, added] = file.modules.try_emplace(channel_instance_id(manifest.id, source_id));
  if (!added) return fail("This connector is already on that channel");
  entry->second.add_defaults(manifest);
  return {};
}

}  // namespace

Result<ModuleReview> module_review(const PackageBytes& bytes) {
  return review_package(as_text(bytes));
}

Result<ModuleSummary> module_install(Modules& modules, const std::string& file_name,
                                     const PackageBytes& bytes,
                                     const std::string& reviewed_digest) {
  return install_package(modules, file_name, as_text(bytes), reviewed_digest);
}

Result<ModuleList> module_uninstall(Modules& modules, const std::string& id) {
  const Modules::Lock lock = modules.lock();
  return change_and_list(modules.app, [&](ModulesFile& file) -> Result<> {
    if (bound_source_id(id)) {
      if (file.modules.erase(id) == 0) return fail("Unknown module instance");
      return {};
    }
    std::erase_if(file.modules, [&](const auto& entry) { return is_instance_of(entry.first, id); });
    if (!is_valid_module_id(id)) return {};
    return remove_folder(package_dir(modules.app, id));
  });
}

Result<ModuleList> module_set_package_enabled(Modules& modules, const std::string& module_id,
                                              bool enabled) {
  const Modules::Lock lock = modules.lock();
  if (!find_package(modules.app, module_id)) return fail(std::string(unknown_module));
  return change_and_list(modules.app, [&](ModulesFile& file) {
    Result<> changed = fail("This connector has no channel instances to change");
    for (auto& [id, state] : file.modules) {
      if (!is_instance_of(id, module_id)) continue;
      state.enabled = enabled;
      changed = {};
    }
    return changed;
  });
}

Result<ModuleList> module_set_enabled(Modules& modules, const std::string& id, bool enabled) {
  return change_instance(modules, id, [&](const ModuleManifest& /*manifest*/, ModuleState& state) {
    state.enabled = enabled;
    return Result<>();
  });
}

Result<ModuleList> module_save_config(Modules& modules, const std::string& id,
                                      const JsonMap& config) {
  const auto store_values = [&](const ModuleManifest& manifest, ModuleState& state) -> Result<> {
    for (const ConfigField& field : manifest.config) {
      const auto given = config.find(field.key);
      if (given == config.end()) continue;
      const Json& value = given->second;
      if (field.is_secret() && strictly_equal(value, secret_mask)) continue;
      if (field.required && value.is_null()) return fail("\"{}\" is required", field.label);
      state.config[field.key] = value;
    }
    return {};
  };
  return change_instance(modules, id, store_values);
}

Result<ModuleSummary> module_run_now(Modules& modules, const std::string& id) {
  return run_module(modules, id, RunKind::manual);
}

Result<bool> module_stop_run(Modules& modules) {
  return modules.stop_run();
}

Result<ModuleList> module_create_instance(Modules& modules, const std::string& module_id,
                                          const std::string& source_id) {
  App& app = modules.app;
  const Modules::Lock lock = modules.lock();
  const std::optional package = find_package(app, module_id);
  if (!package) return fail(std::string(unknown_module));
  const ModuleManifest& manifest = package->manifest;
  if (!find_by_id(snapshot_app_data(app)->sources, source_id)) return fail("Unknown channel");
  if (source_id == manifest.target_source_id) {
    return fail("{} already feeds that channel through its default instance; pick another channel",
                manifest.name);
  }
  return change_and_list(
      app, [&](ModulesFile& file) { return add_channel_instance(file, manifest, source_id); });
}

Result<Snapshot> module_create_channel(Modules& modules, const std::string& module_id,
                                       const std::string& label, const std::string& channel,
                                       const std::string& priority) {
  App& app = modules.app;
  const Modules::Lock lock = modules.lock();
  const std::optional package = find_package(app, module_id);
  if (!package) return fail(std::string(unknown_module));
  if (is_blank(label)) return fail("Channel name is required");
  if (!is_one_of(channel, channels)) return fail("Unknown channel type");
  if (!is_one_of(priority, priorities)) return fail("Unknown priority");

  const Source source{
      .id = new_uuid_text(),
      .label = std::string(take_chars(trim(label), source_label_limit)),
      .channel = channel,
      .token = new_id(),
      .default_priority = priority,
      .actions = default_task_actions(),
  };
  const auto created = change_data(app, [&](AppData& data) { data.sources.emplace_back(source); });
  if (!created) return fail("Could not create the channel: {}", created.error());

  const Result<> bound = change_modules_state(app, [&](ModulesFile& file) {
    return add_channel_instance(file, package->manifest, source.id);
  });
  if (!bound) {
    std::ignore = change_data(app, [&](AppData& data) { erase_by_id(data.sources, source.id); });
    return fail(bound.error());
  }
  emit_app_event(app, ui_event::modules_changed);
  return snapshot_app_data(app);
}

}  // namespace orvi
