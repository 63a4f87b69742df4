#pragma once

#include "base/result.h"
#include "json/value.h"
#include "modules/manifest.h"

// A stored configuration text that did not open here (platform/secrets.h) was sealed on another
// machine or under another key. It is surely not the value, so it is neither handed on nor shown.

namespace orvi {

/// Whether a stored configuration value is such a text.
[[nodiscard]] bool is_unopened(const Json& value);

/// The configuration that a run or a channel action is handed. A declared field whose text did not
/// open fails it, naming the field; a value that no field declares cannot be entered again, so it
/// is left out instead.
Result<JsonMap> handed_config(const ModuleManifest& manifest, const JsonMap& config);

}  // namespace orvi
