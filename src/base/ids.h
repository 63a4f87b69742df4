#pragma once

#include <string>

namespace orvi {

/// A random UUID version 4: 36 lower-case characters.
[[nodiscard]] std::string new_uuid_text();

/// A webhook token: "orvi_" and 16 hexadecimal digits.
[[nodiscard]] std::string new_id();

}  // namespace orvi
