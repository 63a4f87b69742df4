#include "modules/modules.h"

#include <tuple>

namespace orvi {

Modules::Lock Modules::lock_for_run() {
  Lock held = lock();
  module_stop_requested_ = false;
  return held;
}

Result<ExitStatus> Modules::wait_for(Process& child, const Process::Sink& output,
                                     const Process::Sink& errors) {
  running_process_.set(&child);
  // A request that came while the child was starting found nothing to kill.
  if (stop_requested()) std::ignore = child.kill();
  Result<ExitStatus> status = child.wait(output, errors);
  running_process_.set(nullptr);
  return status;
}

Result<bool> Modules::stop_run() {
  module_stop_requested_ = true;
  return running_process_.with([](Process* child) -> Result<bool> {
    if (!child) return false;
    return child->kill().map([] { return true; });
  });
}

void Modules::shut_down() {
  shut_down_ = true;
  std::ignore = stop_run();
}

void Modules::pause(const std::string& instance_id) {
  paused_modules_.with([&](auto& paused) { paused.insert(instance_id); });
}

bool Modules::is_paused(const std::string& instance_id) {
  return paused_modules_.with([&](const auto& paused) { return paused.contains(instance_id); });
}

}  // namespace orvi
