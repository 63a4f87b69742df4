#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "json/value.h"
#include "platform/files.h"

// Packages for the tests, all written by Python's zipfile.

namespace orvi {

struct PackedEntry {
  std::string name;
  std::string content;
  std::string options = "{}";  ///< JSON; see pack.py.
};

[[nodiscard]] std::string pack(const std::vector<PackedEntry>& entries);

/// Packs a folder with the command that the guide gives.
[[nodiscard]] std::string pack_folder(const Path& folder);

/// The manifest of the Python module "m", version 1.0, which feeds "s-agent", with a JSON merge
/// patch applied to it.
[[nodiscard]] std::string manifest_with(std::string_view patch = "{}");

/// That module. Its entry is `script`, after the usual imports and a `say` that prints JSON.
[[nodiscard]] std::string python_package(std::string_view script, std::string_view patch = "{}");

/// Bytes as the page sends them.
[[nodiscard]] Json byte_list(std::string_view bytes);

/// The arguments of "module_install" for a package that was reviewed.
[[nodiscard]] Json install_arguments(std::string_view package);

}  // namespace orvi
