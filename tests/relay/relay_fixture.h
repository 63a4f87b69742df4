#pragma once

#include <string_view>

#include "json/read.h"
#include "support/test_app.h"

namespace orvi {

/// Puts these rules, given as a JSON array, in place of the sample ones.
inline void use_rules(TestApp& test, std::string_view rules) {
  must(change_data(test.app(),
                   [&](AppData& data) { data.rules = must(read_text<SharedList<Rule>>(rules)); }));
}

}  // namespace orvi
