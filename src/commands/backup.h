#pragma once

#include <string>

#include "state/app.h"

namespace orvi {

/// All data in the form of the data file, and so with the secret settings sealed.
std::string export_data(App& app);

/// Replaces all data, settings included. What is running keeps its settings until it next starts.
Result<Snapshot> import_data(App& app, const std::string& json);

}  // namespace orvi
