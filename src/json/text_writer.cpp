/*
 * Writes JSON into one buffer, compact or pretty, and only notes the place of texts that records
 * already hold, to be merged when the whole is asked for. Values, keys and opening brackets pass
 * through separate() first, which works out from `place_` whether a comma or a line break is due.
 * Invalid UTF-8 and excessive nesting do not stop the writing; they are kept in `readable_`.
 */
#include "json/text_writer.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <utility>

#include "base/diagnostics.h"
#include "base/text.h"

namespace orvi {
namespace {

// Decimal exponents within these limits are written plainly: 1e15 gives 1000000000000000.0, but
// 1e16 gives 1e+16.
constexpr int smallest_plain_exponent = -5;
constexpr int largest_plain_exponent = 15;

/// The fewest digits that read back as the same number.
std::string shortest_digits(double value, std::chars_format format) {
  // The fixed form fits in 32 characters only because float_text() asks for it within the exponent
  // limits; wider limits need a larger array.
  std::array<char, 32> digits{};
  return {digits.data(), std::to_chars(digits.begin(), digits.end(), value, format).ptr};
}

std::string float_text(double value) {
  // JSON has no notation for infinity or NaN.
  if (!std::isfinite(value)) return "null";
  const std::string scientific = shortest_digits(value, std::chars_format::scientific);
  const std::size_t e = scientific.find('e');
  const int exponent = std::stoi(scientific.substr(e + 1));
  if (exponent < smallest_plain_exponent || exponent > largest_plain_exponent) {
    // The exponent is written anew from the integer, which drops the padding of to_chars: 1e-06
    // becomes 1e-6.
    return fmt::format("{}e{:+}", scientific.substr(0, e), exponent);
  }
  const std::string plain = shortest_digits(value, std::chars_format::fixed);
  // The added ".0" makes a whole number read back as floating point: 2 is written as 2.0, which an
  // integer reader refuses.
  return contains(plain, ".") ? plain : plain + ".0";
}

bool needs_escape(char c) {
  return c == '"' || c == '\\' || static_cast<unsigned char>(c) < 0x20;
}

std::string escape(char c) {
  constexpr std::string_view special = "\"\\\b\t\n\f\r";
  constexpr std::string_view letters = "\"\\btnfr";
  const std::size_t at = special.find(c);
  if (at == std::string_view::npos) return fmt::format("\\u{:04x}", static_cast<int>(c));
  return {'\\', letters[at]};
}

bool is_beyond_ascii(char c) {
  return static_cast<unsigned char>(c) >= 0x80;
}

void append_escaped(std::string& out, char16_t unit) {
  constexpr std::string_view hex = "0123456789abcdef";
  out += "\\u";
  for (int shift = 12; shift >= 0; shift -= 4) out += hex[(unit >> shift) & 0xF];
}

}  // namespace

std::string to_ascii_json(std::string text) {
  auto at = std::ranges::find_if(text, is_beyond_ascii);
  if (at == text.end()) return text;

  std::string ascii;
  ascii.reserve(text.size() + text.size() / 8);
  ascii.append(text.begin(), at);
  while (at != text.end()) {
    const auto run_end = std::find_if_not(at, text.end(), is_beyond_ascii);
    for (const char16_t unit : to_utf16({at, run_end})) append_escaped(ascii, unit);
    at = std::find_if(run_end, text.end(), is_beyond_ascii);
    ascii.append(run_end, at);
  }
  return ascii;
}

void TextWriter::key(std::string_view name) {
  separate();
  quote(name);
  buffer_ += form_ == JsonForm::pretty ? ": " : ":";
  // Overrides what separate() has just set, so that the value follows its key without a comma or a
  // line break.
  place_ = Place::value_due;
}

void TextWriter::scalar(std::nullptr_t) {
  separate();
  buffer_ += "null";
}

void TextWriter::scalar(bool value) {
  separate();
  buffer_ += value ? "true" : "false";
}

void TextWriter::scalar(std::int64_t value) {
  separate();
  buffer_ += fmt::format_int(value).c_str();
}

void TextWriter::scalar(std::uint64_t value) {
  separate();
  buffer_ += fmt::format_int(value).c_str();
}

void TextWriter::scalar(double value) {
  separate();
  buffer_ += float_text(value);
}

void TextWriter::scalar(std::string_view text) {
  separate();
  quote(text);
}

void TextWriter::splice(std::string_view text, const Result<>& readable, std::size_t levels,
                        std::shared_ptr<const void> keeper, MakeText make) {
  separate();
  // The offset must be taken after separate(), so that the comma and indentation land in front of
  // the spliced text.
  splices_.push_back({buffer_.size(), text, std::move(keeper), make});
  if (!readable) readable_ = readable;
  // The record counts its levels from its own top: one with 2 levels, spliced at depth 3, reaches
  // 5.
  note_depth(depth_ + levels);
}

std::vector<std::string_view> TextWriter::pieces() const {
  std::vector<std::string_view> pieces;
  pieces.reserve(2 * splices_.size() + 1);
  for_each_piece([&](std::string_view own) { pieces.push_back(own); },
                 [&](const Splice& splice) {
                   // Its text is made only as it is gathered, and nothing here could keep it.
                   if (splice.make) abort_with("TextWriter::pieces() of a value without its text");
                   pieces.push_back(splice.text);
                 });
  return pieces;
}

std::string TextWriter::text() && {
  if (splices_.empty()) return std::move(buffer_);
  return std::as_const(*this).text();
}

std::string TextWriter::text() const& {
  std::size_t known_size = buffer_.size();
  for (const Splice& splice : splices_) known_size += splice.text.size();
  // One allocation, unless a text is made: a large text that grew by doubling was copied over and
  // over.
  std::string whole;
  whole.reserve(known_size);
  for_each_piece([&](std::string_view own) { whole += own; },
                 [&](const Splice& splice) { splice.append_to(whole); });
  return whole;
}

void TextWriter::open(char bracket) {
  separate();
  buffer_ += bracket;
  place_ = Place::first_item;
  note_depth(++depth_);
}

void TextWriter::note_depth(std::size_t depth) {
  if (depth <= deepest_) return;
  deepest_ = depth;
  // An earlier fault is kept rather than replaced by this one.
  if (depth > max_json_depth && readable_) {
    readable_ = fail("a value is nested more than {} levels deep", max_json_depth);
  }
}

void TextWriter::close(char bracket) {
  // Comes before the line break, so that the bracket is indented like the line that opened it.
  --depth_;
  // Nothing was written since the opening bracket, so an empty container stays on one line, as []
  // or {}.
  if (place_ != Place::first_item) break_line();
  buffer_ += bracket;
  // The closed container is itself an item of its parent, so whatever follows there needs a comma.
  place_ = Place::further_item;
}

void TextWriter::separate() {
  if (place_ == Place::further_item) buffer_ += ',';
  if (place_ != Place::value_due) break_line();
  place_ = Place::further_item;
}

void TextWriter::break_line() {
  if (form_ == JsonForm::compact) return;
  buffer_ += '\n';
  buffer_.append(2 * depth_, ' ');
}

void TextWriter::quote(std::string_view text) {
  if (!is_valid_utf8(text)) {
    readable_ = fail("a text is not valid UTF-8");
    // The fault is noted, yet a repaired text is still written, so the output stays well formed.
    // The recursion ends because the repaired text passes the check.
    quote(to_valid_utf8(text));
    return;
  }
  buffer_ += '"';
  for (const char* at = text.begin(); at != text.end();) {
    const char* special = std::find_if(at, text.end(), needs_escape);
    // Stretches without special characters are copied in one go, and only the character that ends
    // one is escaped.
    buffer_.append(at, special - at);
    if (special == text.end()) break;
    buffer_ += escape(*special);
    at = special + 1;
  }
  buffer_ += '"';
}

}  // namespace orvi
