#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "modules/modules.h"
#include "modules/review.h"
#include "modules/summary.h"

namespace orvi {

using PackageBytes = std::vector<std::uint8_t>;

// Packages

Result<ModuleReview> module_review(const PackageBytes& bytes);
Result<ModuleSummary> module_install(Modules& modules, const std::string& file_name,
                                     const PackageBytes& bytes, const std::string& reviewed_digest);

/// Removes one channel instance, or a package with its files and all its instances.
Result<ModuleList> module_uninstall(Modules& modules, const std::string& id);

Result<ModuleList> module_set_package_enabled(Modules& modules, const std::string& module_id,
                                              bool enabled);

// Instances

Result<ModuleList> module_set_enabled(Modules& modules, const std::string& id, bool enabled);

/// Stores the values given for declared fields. A secret that comes back masked stays as it is.
Result<ModuleList> module_save_config(Modules& modules, const std::string& id,
                                      const JsonMap& config);

Result<ModuleSummary> module_run_now(Modules& modules, const std::string& id);
Result<bool> module_stop_run(Modules& modules);

/// Binds a module to a source that exists. The new instance is disabled.
Result<ModuleList> module_create_instance(Modules& modules, const std::string& module_id,
                                          const std::string& source_id);

/// Makes a source and binds a module to it: both, or neither.
Result<Snapshot> module_create_channel(Modules& modules, const std::string& module_id,
                                       const std::string& label, const std::string& channel,
                                       const std::string& priority);

}  // namespace orvi
