#pragma once

#include <string_view>

#include "platform/files.h"
#include "state/app.h"

// Where things lie in the modules folder:
//
//   state.json                      the state of every instance
//   <id>/<version>/                 an extracted package
//   <id>/<version>/state/           the files that its default instance keeps
//   <id>/<version>/state/<source>/  those of a channel instance
//   +staging/                       an install under way; no module id has a "+"
//
// These functions only make paths; they create nothing.

namespace orvi {

[[nodiscard]] Path modules_dir(const App& app);
[[nodiscard]] Path modules_state_file(const App& app);
[[nodiscard]] Path staging_dir(const App& app);

/// The folder that holds the versions of a module. `module_id` must be valid.
[[nodiscard]] Path package_dir(const App& app, std::string_view module_id);

[[nodiscard]] Path instance_state_dir(const Path& version_dir, std::string_view target_source_id,
                                      std::string_view source_id);

}  // namespace orvi
