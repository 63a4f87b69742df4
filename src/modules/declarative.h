#pragma once

#include "base/result.h"
#include "json/value.h"
#include "modules/manifest.h"

namespace orvi {

/// Sends a declarative module's request and makes one item of the reply: always an object with a
/// title. No host is contacted that the manifest does not permit. An error may quote a setting.
Result<Json> fetch_item(const ModuleManifest& manifest, const JsonMap& config);

}  // namespace orvi
