#pragma once

#include <string_view>

#include "base/result.h"
#include "modules/manifest.h"

namespace orvi {

/// A valid id is safe as the name of a folder, and holds no colon.
[[nodiscard]] bool is_valid_module_id(std::string_view id);

/// Is this a relative path that stays inside its folder, and means the same on every system?
[[nodiscard]] bool is_safe_package_path(std::string_view path);

/// Fails with the first rule that the manifest breaks.
Result<> validate_manifest(const ModuleManifest& manifest);

}  // namespace orvi
