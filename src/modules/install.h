#pragma once

#include <string_view>

#include "base/result.h"
#include "modules/modules.h"
#include "modules/summary.h"

namespace orvi {

/// Installs the very bytes that were reviewed, and leaves the default instance disabled with its
/// settings kept. A failure changes nothing. Takes the module lock.
Result<ModuleSummary> install_package(Modules& modules, std::string_view file_name,
                                      std::string_view bytes, std::string_view reviewed_digest);

}  // namespace orvi
