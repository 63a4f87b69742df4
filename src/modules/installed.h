#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "modules/manifest.h"
#include "state/app.h"

// An instance is a module bound to one source. The default instance is named by the module's id
// and feeds the manifest's target; a channel instance is named "<module id>::<source id>".

namespace orvi {

inline constexpr std::string_view unknown_module = "Unknown module";

struct InstalledModule {
  ModuleManifest manifest;
  Path dir;  ///< Its highest version's folder.
};

struct ModuleInstance {
  InstalledModule module;
  std::string source_id;
};

[[nodiscard]] std::string channel_instance_id(std::string_view module_id,
                                              std::string_view source_id);

/// The source that an instance id names; nothing for a default instance.
[[nodiscard]] std::optional<std::string_view> bound_source_id(std::string_view instance_id);

[[nodiscard]] bool is_instance_of(std::string_view instance_id, std::string_view module_id);

/// Ordered by id. What cannot be read is left out.
[[nodiscard]] std::vector<InstalledModule> list_installed_modules(App& app);

/// The installed package with exactly that id.
[[nodiscard]] std::optional<InstalledModule> find_package(App& app, std::string_view module_id);

/// Resolves an instance id, whether or not the instance has any state or its source exists.
[[nodiscard]] std::optional<ModuleInstance> find_installed_module(
    std::string_view instance_id, const std::vector<InstalledModule>& installed);

}  // namespace orvi
