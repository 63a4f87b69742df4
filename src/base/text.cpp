/*
 * Handles UTF-8 text with ICU, and splits text and reads numbers from it. `pop_front` and
 * `pop_back` take one character off a view, and validation, repair, UTF-16 conversion, trimming
 * and counting are loops over them; an ill-formed sequence shows as a negative character and
 * counts as one. The views returned point into the argument's bytes, which must outlive them.
 */
#include "base/text.h"

#include <unicode/bytestream.h>
#include <unicode/casemap.h>
#include <unicode/uchar.h>
#include <unicode/utf16.h>
#include <unicode/utf8.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

namespace orvi {
namespace {

constexpr std::size_t activity_text_limit = 160;
constexpr const char* root_locale = "";

/// Removes the first character and returns it; negative for an ill-formed sequence.
UChar32 pop_front(std::string_view& text) {
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
  std::size_t length = 0;
  UChar32 c = 0;
  // Moves on by at least one byte even over an ill-formed sequence, so the loops that call this
  // come to an end. The text must not be empty.
  U8_NEXT(bytes, length, text.size(), c);
  text.remove_prefix(length);
  return c;
}

/// Removes the last character and returns it; negative for an ill-formed sequence.
UChar32 pop_back(std::string_view& text) {
  // ICU wants a 32-bit index here, and a window of at most four bytes, the longest character,
  // keeps it small for a text of any length. With a two-byte character at the end of a longer
  // text, `start` goes from 4 to 2 and two bytes come off.
  const std::size_t window = std::min<std::size_t>(text.size(), U8_MAX_LENGTH);
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data() + text.size() - window);
  auto start = static_cast<std::int32_t>(window);
  UChar32 c = 0;
  U8_PREV(bytes, 0, start, c);
  text.remove_suffix(window - start);
  return c;
}

std::string_view drop_white_space(std::string_view text, UChar32 (*pop)(std::string_view&)) {
  // `text` follows `rest` only after white space, so the first other character is kept. An
  // ill-formed sequence is not white space and ends the loop too.
  for (std::string_view rest = text; !rest.empty() && u_isUWhiteSpace(pop(rest));) text = rest;
  return text;
}

using CaseMapping = void (*)(const char* locale, std::uint32_t options, icu::StringPiece text,
                             icu::ByteSink& sink, icu::Edits* edits, UErrorCode& status);

std::string map_case(std::string_view text, CaseMapping map) {
  std::string mapped;
  icu::StringByteSink<std::string> sink(&mapped);
  UErrorCode status = U_ZERO_ERROR;
  map(root_locale, 0, {text.data(), static_cast<std::int32_t>(text.size())}, sink, nullptr, status);
  // Should ICU fail, the text comes back unmapped.
  return U_SUCCESS(status) ? mapped : std::string(text);
}

char ascii_lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

/// For a well-formed number that no double can hold: is it too large, rather than too small?
bool overflows(std::string_view digits) {
  long double wide = 0;
  // Where long double is the wider type, 1e400 and 1e-400 fit in it and are told apart by
  // comparing with 1. For a number beyond that range too, a minus sign can only be the exponent's,
  // and means too small.
  if (std::from_chars(digits.begin(), digits.end(), wide).ec == std::errc{}) return wide > 1;
  return !contains(digits, "-");
}

std::optional<double> parse_magnitude(std::string_view digits) {
  // from_chars would take a second sign, and "nan(...)".
  if (digits.starts_with('-') || digits.ends_with(')')) return std::nullopt;
  double value = 0;
  const auto [end, error] = std::from_chars(digits.begin(), digits.end(), value);
  // The whole text has to be the number, so "12px" is refused.
  if (error == std::errc::invalid_argument || end != digits.end()) return std::nullopt;
  if (error == std::errc{}) return value;
  return overflows(digits) ? std::numeric_limits<double>::infinity() : 0.0;
}

}  // namespace

bool is_valid_utf8(std::string_view bytes) {
  while (!bytes.empty()) {
    if (pop_front(bytes) < 0) return false;
  }
  return true;
}

std::string to_valid_utf8(std::string_view bytes) {
  std::string text;
  text.reserve(bytes.size());
  while (!bytes.empty()) {
    const char* start = bytes.data();
    if (pop_front(bytes) < 0) {
      text += "\uFFFD";
    } else {
      text.append(start, bytes.data());
    }
  }
  return text;
}

std::u16string to_utf16(std::string_view text) {
  std::u16string units;
  while (!text.empty()) {
    const UChar32 c = pop_front(text);
    if (c < 0) {
      units += u'\uFFFD';
    } else if (U16_LENGTH(c) == 1) {
      units += static_cast<char16_t>(c);
    } else {
      // Characters above U+FFFF take two units: U+1F600 becomes D83D DE00.
      units += {static_cast<char16_t>(U16_LEAD(c)), static_cast<char16_t>(U16_TRAIL(c))};
    }
  }
  return units;
}

std::string_view trim(std::string_view text) {
  return drop_white_space(drop_white_space(text, pop_front), pop_back);
}

std::string_view trim_trailing(std::string_view text, char c) {
  while (text.ends_with(c)) text.remove_suffix(1);
  return text;
}

std::string to_lower(std::string_view text) {
  return map_case(text, icu::CaseMap::utf8ToLower);
}

std::string to_upper(std::string_view text) {
  return map_case(text, icu::CaseMap::utf8ToUpper);
}

bool equals_ignoring_ascii_case(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b, {}, ascii_lower, ascii_lower);
}

std::string_view take_chars(std::string_view text, std::size_t count) {
  std::string_view rest = text;
  for (; count > 0 && !rest.empty(); --count) pop_front(rest);
  // The difference in length is what was popped: taking two characters of "añb" leaves one byte of
  // four in `rest`, so three bytes are kept.
  return text.substr(0, text.size() - rest.size());
}

std::string_view take_last_chars(std::string_view text, std::size_t count) {
  std::string_view rest = text;
  for (; count > 0 && !rest.empty(); --count) pop_back(rest);
  return text.substr(rest.size());
}

std::string truncate_text(std::string_view text) {
  std::string kept(take_chars(text, activity_text_limit));
  // The mark comes on top of the limit, so a text that was cut has 161 characters.
  if (kept.size() < text.size()) kept += "…";
  return kept;
}

std::vector<std::string_view> split(std::string_view text, char separator) {
  std::vector<std::string_view> pieces;
  // The loop ends once no separator is left, so "a,,b" at a comma gives "a", "" and "b", and an
  // empty text gives one empty piece.
  for (std::optional rest = text; rest;) {
    const auto [piece, after] = split_once(*rest, {&separator, 1});
    pieces.push_back(piece);
    rest = after;
  }
  return pieces;
}

std::pair<std::string_view, std::optional<std::string_view>> split_once(
    std::string_view text, std::string_view separator) {
  const std::size_t at = text.find(separator);
  if (at == std::string_view::npos) return {text, std::nullopt};
  // An empty second part differs from none: at "=", "a=" gives "a" and "", while "a" has no second
  // part.
  return {text.substr(0, at), text.substr(at + separator.size())};
}

std::optional<double> parse_float(std::string_view text) {
  const bool negative = text.starts_with('-');
  // from_chars takes no plus sign, so the sign is removed here and put back at the end: "-1e400"
  // gives minus infinity.
  if (negative || text.starts_with('+')) text.remove_prefix(1);
  const std::optional magnitude = parse_magnitude(text);
  if (!magnitude) return std::nullopt;
  return negative ? -*magnitude : *magnitude;
}

}  // namespace orvi
