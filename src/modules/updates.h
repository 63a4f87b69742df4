#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/result.h"
#include "json/members.h"
#include "modules/modules.h"
#include "modules/summary.h"

namespace orvi {

/// A newer version of an installed module, as an index offers it.
struct ModuleUpdate {
  std::string id;
  std::string name;
  std::string current_version;
  std::string latest_version;
  std::string url;  ///< Absolute.
  std::string sha256;
};

/// Downloads an index and compares it with what is installed.
Result<std::vector<ModuleUpdate>> check_updates(App& app, const std::string& index_url);

/// Downloads a package and installs it without a new review by the user. So it must have the
/// published digest, and the id, the permissions and the runtime of the installed module.
Result<ModuleSummary> apply_update(Modules& modules, const std::string& module_id,
                                   const std::string& url, const std::string& sha256);

// clang-format off
template <> inline constexpr auto members<ModuleUpdate> = record("ModuleUpdate",
    member("id", &ModuleUpdate::id),
    member("name", &ModuleUpdate::name),
    member("currentVersion", &ModuleUpdate::current_version),
    member("latestVersion", &ModuleUpdate::latest_version),
    member("url", &ModuleUpdate::url),
    member("sha256", &ModuleUpdate::sha256));
// clang-format on

}  // namespace orvi
