#include "modules/scheduler.h"

#include <tuple>

#include "base/diagnostics.h"
#include "modules/installed.h"
#include "modules/runner.h"

namespace orvi {
namespace {

Result<std::vector<std::string>> list_due_instances(App& app) {
  return load_app_modules_state(app).map([&](const ModulesFile& file) {
    const std::vector<InstalledModule> installed = list_installed_modules(app);
    std::vector<std::string> due;
    for (const auto& [id, state] : file.modules) {
      const std::optional instance = find_installed_module(id, installed);
      if (instance && module_is_due(instance->module.manifest.schedule, state, now_ms())) {
        due.push_back(id);
      }
    }
    return due;
  });
}

}  // namespace

bool module_is_due(const ModuleSchedule& schedule, const ModuleState& state, Time now) {
  if (!state.enabled || schedule.kind != "interval" || schedule.seconds == 0) return false;
  return !state.last_run_at ||
         now >= add_seconds(*state.last_run_at, static_cast<double>(schedule.seconds));
}

void ModuleScheduler::start() {
  thread_ = std::jthread([this](const std::stop_token& stop) { run_module_scheduler(stop); });
}

void ModuleScheduler::set_tick(std::chrono::milliseconds tick) {
  const std::scoped_lock lock(mutex_);
  tick_ = tick;
  tick_changed_.notify_one();
}

void ModuleScheduler::run_module_scheduler(const std::stop_token& stop) {
  while (sleep_one_tick(stop)) run_due_modules();
}

bool ModuleScheduler::sleep_one_tick(const std::stop_token& stop) {
  std::unique_lock lock(mutex_);
  auto tick = tick_;
  while (tick_changed_.wait_for(lock, stop, tick, [&] { return tick_ != tick; })) tick = tick_;
  return !stop.stop_requested();
}

void ModuleScheduler::run_due_modules() {
  const auto due = list_due_instances(modules_.app);
  if (!due) return report("Module scheduler paused: " + due.error());
  // A run logs and records its own outcome.
  for (const std::string& id : *due) std::ignore = run_module(modules_, id, RunKind::automatic);
}

}  // namespace orvi
