#pragma once

#include <string>
#include <vector>

#include "base/result.h"

namespace orvi {

/// Asks the service in the page's form, saved or not, which models it offers.
Result<std::vector<std::string>> fetch_ai_models(const std::string& base_url,
                                                 const std::string& api_key);

}  // namespace orvi
