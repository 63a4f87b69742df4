#pragma once

#include "engine/secret_mask.h"
#include "json/value.h"
#include "modules/manifest.h"

namespace orvi {

/// Takes the values of an instance's "secret" fields out of what it tells.
[[nodiscard]] SecretMask secret_fields_mask(const ModuleManifest& manifest, const JsonMap& config);

}  // namespace orvi
