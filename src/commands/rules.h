#pragma once

#include <string>
#include <vector>

#include "engine/dry_run.h"
#include "json/value.h"
#include "state/app.h"

namespace orvi {

/// Edits the rule that has the input's id, or appends a new one. A member that is missing or
/// malformed leaves the old value, or the default.
Result<Snapshot> save_rule(App& app, const Json& input);

Result<Snapshot> delete_rule(App& app, const std::string& id);

/// The named rules come first, in that order, and the others after them as they were.
Result<Snapshot> reorder_rules(App& app, const std::vector<std::string>& ids);

/// A dry run of a rule, saved or not, against a payload given as JSON text.
Result<RuleTestResult> test_rule(App& app, const Rule& rule, const std::string& payload);

Result<Snapshot> clear_activity(App& app);

}  // namespace orvi
