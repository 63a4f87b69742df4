#pragma once

#include <string_view>

#include "base/result.h"
#include "modules/manifest.h"

namespace orvi {

/// The host as it is written in a URL; an IPv6 address keeps its brackets.
[[nodiscard]] std::string_view written_host(std::string_view url);

/// Letter case and trailing dots count neither in the host nor in the declared patterns.
Result<> permit_host(const ModulePermissions& permissions, std::string_view host);

}  // namespace orvi
