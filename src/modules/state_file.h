#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "base/clock.h"
#include "base/result.h"
#include "json/members.h"
#include "json/value.h"
#include "modules/manifest.h"
#include "state/app.h"

namespace orvi {

/// What is remembered of one instance.
struct ModuleState {
  bool enabled = false;
  JsonMap config;  ///< Its texts are plain here and sealed in the file.
  std::optional<Time> last_run_at;
  std::optional<std::string> last_status;  ///< "ok" or "error".
  std::optional<std::string> last_error;

  /// Gives each field that has no value yet its default.
  void add_defaults(const ModuleManifest& manifest);
};

/// "state.json". It is read afresh for every use, and no copy is kept.
struct ModulesFile {
  std::map<std::string, ModuleState> modules;  ///< By instance id.

  /// An instance without an entry is in the default state.
  [[nodiscard]] ModuleState state_of(const std::string& instance_id) const;
};

/// Needs no lock, since the file is only ever replaced whole. A missing file is an empty state.
Result<ModulesFile> load_app_modules_state(App& app);

/// Needs the module lock. A failure leaves the stored state as it was.
Result<> save_modules_state(App& app, ModulesFile file);

/// Needs the module lock. Loads, edits and saves; `edit` may refuse, and then nothing is saved.
Result<> change_modules_state(App& app, const std::function<Result<>(ModulesFile&)>& edit);

// clang-format off
template <> inline constexpr auto members<ModuleState> = record("ModuleState",
    member("enabled", &ModuleState::enabled),
    member("config", &ModuleState::config),
    member("lastRunAt", &ModuleState::last_run_at),
    member("lastStatus", &ModuleState::last_status),
    member("lastError", &ModuleState::last_error));

template <> inline constexpr auto members<ModulesFile> = record("ModulesFile",
    member("modules", &ModulesFile::modules));
// clang-format on

}  // namespace orvi
