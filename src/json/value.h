#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace orvi {

/// A JSON value; an object keeps its members in key order.
///
/// Read text with `parse_json`, write it with `to_compact` or `to_pretty`, and compare with
/// `strictly_equal`: the library's own `parse`, `dump` and `==` follow other rules than ours.
using Json = nlohmann::json;
using JsonMap = std::map<std::string, Json>;

/// How deeply arrays and objects may nest in JSON text, the outermost included.
inline constexpr std::size_t max_json_depth = 127;

/// An integer that fits; never a number written with a fraction or an exponent.
[[nodiscard]] std::optional<std::int64_t> as_integer(const Json& value);

/// Same type and content at every depth; the integer 1 and the float 1.0 differ.
[[nodiscard]] bool strictly_equal(const Json& a, const Json& b);

// Lenient look-ups for input from outside. Each gives nothing when `value` is no object, when the
// member is absent, or when it is of another kind.

[[nodiscard]] const Json* find_member(const Json& value, std::string_view key);
[[nodiscard]] std::optional<std::string> text_member(const Json& value, std::string_view key);
[[nodiscard]] std::optional<bool> bool_member(const Json& value, std::string_view key);
[[nodiscard]] std::optional<std::int64_t> integer_member(const Json& value, std::string_view key);
[[nodiscard]] std::optional<double> number_member(const Json& value, std::string_view key);

/// A text member without the white space at its ends.
[[nodiscard]] std::optional<std::string> trimmed_member(const Json& value, std::string_view key);

/// A text member that equals one of `choices`.
[[nodiscard]] std::optional<std::string> choice_member(const Json& value, std::string_view key,
                                                       std::span<const std::string_view> choices);

/// A copy of the member, of whatever kind, or the fallback when it is absent.
[[nodiscard]] Json member_or(const Json& value, std::string_view key, Json fallback);

/// Overwrites `target` when a look-up found something.
template <class Target, class Found>
void assign_if(Target& target, std::optional<Found> found) {
  if (found) target = std::move(*found);
}

}  // namespace orvi
