#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/result.h"
#include "json/members.h"

namespace orvi {

struct IndexVersion {
  std::string version;
  std::string url;  ///< Absolute, or relative to the index's folder.
  std::string sha256;
};

struct IndexEntry {
  std::string id;
  std::string name;
  std::vector<IndexVersion> versions;  ///< In any order.
};

/// A published list of modules and their packages.
struct ModuleIndex {
  std::uint32_t schema = 1;
  std::vector<IndexEntry> modules;
};

/// Takes any bytes: what is not UTF-8 is replaced.
Result<ModuleIndex> read_module_index(std::string_view bytes);

/// Makes a version's URL absolute. Even one that begins with a slash stays in the index's folder.
[[nodiscard]] std::string resolve_package_url(std::string_view index_url, std::string_view url);

// clang-format off
template <> inline constexpr auto members<IndexVersion> = record("IndexVersion",
    member("version", &IndexVersion::version).required(),
    member("url", &IndexVersion::url).required(),
    member("sha256", &IndexVersion::sha256).required());

template <> inline constexpr auto members<IndexEntry> = record("IndexEntry",
    member("id", &IndexEntry::id).required(),
    member("name", &IndexEntry::name),
    member("versions", &IndexEntry::versions));

template <> inline constexpr auto members<ModuleIndex> = record("ModuleIndex",
    member("schema", &ModuleIndex::schema),
    member("modules", &ModuleIndex::modules));
// clang-format on

}  // namespace orvi
