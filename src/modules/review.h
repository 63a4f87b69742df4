#pragma once

#include <string>
#include <string_view>

#include "base/result.h"
#include "json/members.h"
#include "modules/archive.h"
#include "modules/manifest.h"

namespace orvi {

/// What the user is shown before an install. The digest ties the install to these very bytes.
struct ModuleReview {
  ModuleManifest manifest;
  std::string digest;
};

/// Tests a package's paths and its manifest. Depends on the bytes alone and touches nothing.
Result<ModuleReview> review_package(std::string_view bytes);

/// The manifest at the package's root, not yet validated.
Result<ModuleManifest> read_package_manifest(Archive& archive);

// clang-format off
template <> inline constexpr auto members<ModuleReview> = record("ModuleReview",
    member("manifest", &ModuleReview::manifest),
    member("digest", &ModuleReview::digest));
// clang-format on

}  // namespace orvi
