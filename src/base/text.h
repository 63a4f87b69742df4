#pragma once

#include <algorithm>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Texts are UTF-8 and a "character" is a Unicode scalar value. Nothing here depends on the locale.
// A view that is returned points into the argument.

namespace orvi {

[[nodiscard]] bool is_valid_utf8(std::string_view bytes);

/// Replaces each ill-formed sequence by U+FFFD.
[[nodiscard]] std::string to_valid_utf8(std::string_view bytes);

/// Removes Unicode white space from both ends.
/// Its UTF-16 code units; an ill-formed sequence becomes U+FFFD.
[[nodiscard]] std::u16string to_utf16(std::string_view text);

[[nodiscard]] std::string_view trim(std::string_view text);

/// Removes every `c` from the end.
[[nodiscard]] std::string_view trim_trailing(std::string_view text, char c);

[[nodiscard]] inline bool is_blank(std::string_view text) {
  return trim(text).empty();
}

/// The text as it stands, or the fallback when it is blank.
[[nodiscard]] inline std::string unless_blank(std::string_view text, std::string_view fallback) {
  return std::string(is_blank(text) ? fallback : text);
}

/// The full Unicode case mappings.
[[nodiscard]] std::string to_lower(std::string_view text);
[[nodiscard]] std::string to_upper(std::string_view text);

[[nodiscard]] inline bool is_ascii_alphanumeric(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

[[nodiscard]] bool equals_ignoring_ascii_case(std::string_view a, std::string_view b);

/// At most the first, or the last, `count` characters.
[[nodiscard]] std::string_view take_chars(std::string_view text, std::size_t count);
[[nodiscard]] std::string_view take_last_chars(std::string_view text, std::size_t count);

/// Shortens a text for the activity log: beyond 160 characters it ends in an ellipsis.
[[nodiscard]] std::string truncate_text(std::string_view text);

/// Every piece between separators, empty ones included; never an empty list.
[[nodiscard]] std::vector<std::string_view> split(std::string_view text, char separator);

/// What stands before and after the first separator; the second is absent when there is none.
[[nodiscard]] std::pair<std::string_view, std::optional<std::string_view>> split_once(
    std::string_view text, std::string_view separator);

[[nodiscard]] inline bool contains(std::string_view text, std::string_view part) {
  return text.find(part) != std::string_view::npos;
}

[[nodiscard]] inline bool is_one_of(std::string_view text,
                                    std::span<const std::string_view> choices) {
  return std::ranges::find(choices, text) != choices.end();
}

/// Reads a whole text as a decimal float, "inf", "infinity" or "nan", with an optional sign.
[[nodiscard]] std::optional<double> parse_float(std::string_view text);

}  // namespace orvi
