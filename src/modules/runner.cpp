#include "modules/runner.h"

#include "base/text.h"
#include "intake/ingest.h"
#include "json/read.h"
#include "json/write.h"
#include "modules/declarative.h"
#include "modules/installed.h"
#include "modules/python.h"
#include "modules/sealed_config.h"
#include "modules/secret_mask.h"
#include "state/activity.h"
#include "state/events.h"

namespace orvi {
namespace {

constexpr ChildFailures run_failures{"Could not start Python: ", "Run stopped"};

Result<Json> parse_item(const OutputLine& line) {
  if (line.too_long) return fail("the line is longer than 8 MiB");
  if (!is_valid_utf8(line.text)) return fail("the line is not valid UTF-8");
  return parse_json(trim(line.text));
}

std::string describe_exit(const ExitStatus& status) {
  return status.signal != 0 ? fmt::format("signal: {}", status.signal)
                            : fmt::format("exit code: {}", status.code);
}

/// The work of one run, apart from its checks and its bookkeeping.
class Run {
 public:
  Run(Modules& modules, const ModuleInstance& instance, const JsonMap& config)
      : modules_(modules),
        instance_(instance),
        config_(config),
        mask_(secret_fields_mask(manifest(), config)) {}

  /// The text for the activity log, or an error that holds no secret.
  Result<std::string> perform() {
    return (manifest().is_python() ? run_python() : run_declarative()).map_error(mask_);
  }

 private:
  [[nodiscard]] const ModuleManifest& manifest() const { return instance_.module.manifest; }

  Result<std::string> run_declarative() {
    return fetch_item(manifest(), config_).and_then([&](const Json& item) {
      return modules_.stop_requested() ? stopped() : ingest_module_task(item);
    });
  }

  Result<std::string> run_python() {
    Result<> first_failure;
    const auto on_line = [&](const OutputLine& line) {
      const Result<std::string> title =
          parse_item(line)
              .map_error(prefix_with("Invalid JSON line: "))
              .and_then([&](const Json& item) { return ingest_module_task(item); });
      if (first_failure) first_failure = without_value(title);
    };
    const Result<ChildEnd> end =
        python_command(modules_.app.files, instance_, config_).and_then([&](const auto& command) {
          return run_child(modules_, command, run_failures, on_line);
        });
    if (!end) return fail(end.error());
    if (!end->status.success()) {
      return fail("Python exited with {}: {}", describe_exit(end->status),
                  take_last_chars(mask_(end->errors.text()), quoted_error_limit));
    }
    return first_failure.map([&] { return fmt::format("{} signal(s) sent", delivered_); });
  }

  static Result<std::string> stopped() { return fail(std::string(run_failures.stopped)); }

  /// Gives the new task's title.
  Result<std::string> ingest_module_task(const Json& item) {
    App& app = modules_.app;
    const auto task = ingest_task(app.state.store, instance_.source_id, item);
    if (!task) return fail(task.error().message);
    dispatch_webhook_received(app, **task, item);
    emit_app_event(app, ui_event::tasks_changed);
    const JsonMap progress{{"moduleId", manifest().id}, {"delivered", ++delivered_}};
    emit_app_event(app, ui_event::modules_progress, to_compact(progress));
    return (*task)->title;
  }

  Modules& modules_;
  const ModuleInstance& instance_;
  const JsonMap& config_;
  const SecretMask mask_;
  std::size_t delivered_ = 0;
};

/// Gives the instance's state as it is now stored.
Result<ModuleState> record_module_run(App& app, const std::string& instance_id,
                                      const Result<std::string>& outcome) {
  ModuleState recorded;
  const Result<> saved = change_modules_state(app, [&](ModulesFile& file) {
    ModuleState& state = file.modules[instance_id];
    state.last_run_at = now_ms();
    state.last_status = outcome ? "ok" : "error";
    state.last_error = outcome ? std::nullopt : std::optional(outcome.error());
    recorded = state;
    return Result<>();
  });
  return saved.map([&] { return recorded; });
}

/// Without a stored time the instance would be due again at every tick.
void pause_unrecorded(Modules& modules, const std::string& instance_id, std::string_view name,
                      std::string_view cause) {
  modules.pause(instance_id);
  report_and_notify(
      modules.app,
      fmt::format("{}: module run status could not be saved: {}. The action may have completed. "
                  "Automatic runs are paused until Orvi restarts; fix the storage problem before "
                  "restarting.",
                  name, cause));
}

Result<ModuleSummary> conclude_run(Modules& modules, const std::string& instance_id,
                                   const ModuleManifest& manifest,
                                   const Result<std::string>& outcome) {
  App& app = modules.app;
  log_activity(app, "module", outcome.has_value(),
               fmt::format("Module {} · {}", outcome ? "ran" : "failed", manifest.name),
               outcome ? *outcome : outcome.error());
  const Result<ModuleState> state = record_module_run(app, instance_id, outcome);
  if (!state) pause_unrecorded(modules, instance_id, manifest.name, state.error());
  emit_app_event(app, ui_event::modules_changed);

  if (state && outcome) return summarize_module_instance(manifest, *state);
  if (state) return fail(outcome.error());
  if (outcome) {
    return fail("Module run completed, but its status could not be saved: {}", state.error());
  }
  return fail("Module run failed: {}; its status could not be saved: {}", outcome.error(),
              state.error());
}

}  // namespace

Result<ModuleSummary> run_module(Modules& modules, const std::string& instance_id, RunKind kind) {
  const Modules::Lock lock = modules.lock_for_run();
  if (modules.stop_requested()) return fail(std::string(run_failures.stopped));
  if (kind == RunKind::automatic && modules.is_paused(instance_id)) {
    return fail("Automatic runs are paused for this module until Orvi restarts");
  }
  const auto instance = find_installed_module(instance_id, list_installed_modules(modules.app));
  if (!instance) return fail(std::string(unknown_module));
  const Result<ModulesFile> file = load_app_modules_state(modules.app);
  if (!file) return fail(file.error());
  const ModuleState state = file->state_of(instance_id);
  if (!state.enabled) return fail("Module is disabled");

  const ModuleManifest& manifest = instance->module.manifest;
  const Result<std::string> outcome =
      handed_config(manifest, state.config).and_then([&](const JsonMap& config) {
        return Run(modules, *instance, config).perform();
      });
  return conclude_run(modules, instance_id, manifest, outcome);
}

}  // namespace orvi
