#pragma once

#include <string>

#include "json/value.h"
#include "state/app.h"

namespace orvi {

/// Edits the source that has the input's id, or appends a new one. A member that is missing or
/// malformed leaves the old value, or the default.
Result<Snapshot> save_source(App& app, const Json& input);

/// The source's tasks, rules and module bindings stay.
Result<Snapshot> delete_source(App& app, const std::string& id);

/// Sends a test item down the source's real road, rules included.
Result<Snapshot> test_source(App& app, const std::string& source_id);

}  // namespace orvi
