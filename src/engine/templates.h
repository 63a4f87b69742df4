#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "json/value.h"

// The template language: "{{a.dotted.path}}" names a value inside a JSON context. Nothing here
// fails; a path that leads nowhere is simply missing.

namespace orvi {

/// The value that a path names, or null. Braces around the path are allowed.
[[nodiscard]] const Json* lookup_path(const Json& context, std::string_view path);

/// The path inside a text that is one placeholder and nothing else.
[[nodiscard]] std::optional<std::string_view> single_placeholder_path(std::string_view text);

/// How a value reads inside a text: null is empty, a text is itself, the rest is compact JSON.
[[nodiscard]] std::string value_to_text(const Json& value);

/// Fills in every placeholder. What was filled in is never scanned again.
[[nodiscard]] std::string render_template(const Json& context, std::string_view text);

/// Renders every text inside a value. A text that is a single placeholder becomes the value it
/// names, with that value's own type.
[[nodiscard]] Json render_value(const Json& context, const Json& value);

}  // namespace orvi
