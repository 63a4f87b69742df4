#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "app/application.h"

namespace orvi {

/// Each fuzzer defines this: it takes one input, and ends the process when a promise is broken.
void fuzz(std::string_view input);

/// Ends the process unless the promise holds.
void require(bool holds, std::string_view promise);

/// The one application of this process, with its data set back to an empty board, the sample rules
/// and the sources "s-email" (which asks for no token) and "s-agent" (whose token is "t").
///
/// Its saves go nowhere, but each is checked to be one that the next start could load.
Application& fresh_application();

}  // namespace orvi
