#pragma once

#include <optional>
#include <string_view>

#include "engine/templates.h"
#include "json/value.h"
#include "model/rule.h"

namespace orvi {

/// Never fails: an unknown operator simply does not hold.
[[nodiscard]] bool condition_holds(const TemplateScope& context, const Condition& condition);

/// Equality as a user means it: 5 equals 5.0 and "5", and true equals "True". Arrays and objects
/// are compared strictly.
[[nodiscard]] bool values_equal(const Json& a, const Json& b);

/// A number, or a text that reads as one after trimming.
[[nodiscard]] std::optional<double> value_as_number(const Json& value);

/// Does the value equal one of the trimmed pieces of "a, b, c"?
[[nodiscard]] bool in_comma_list(std::string_view list, const Json& value);

}  // namespace orvi
