/*
 * Compares JSON values strictly and looks up members in input of any shape. The look-ups go
 * through find_member, which gives null for a value that is no object, and test the member's kind
 * before converting it, so unfit input ends in an empty result and not in an exception. Integer
 * look-ups and integer comparison share as_integer and thus one signed 64-bit range.
 */
#include "json/value.h"

#include <algorithm>
#include <utility>

#include "base/text.h"

namespace orvi {
namespace {

template <class T>
std::optional<T> member_of_kind(const Json& value, std::string_view key,
                                bool (Json::*is_kind)() const noexcept) {
  const Json* member = find_member(value, key);
  if (!member || !(member->*is_kind)()) return std::nullopt;
  return member->get<T>();
}

bool same_member(const Json::object_t::value_type& a, const Json::object_t::value_type& b) {
  return a.first == b.first && strictly_equal(a.second, b.second);
}

}  // namespace

std::optional<std::int64_t> as_integer(const Json& value) {
  if (!value.is_number_integer()) return std::nullopt;
  // The library counts unsigned numbers as integers too. 9223372036854775808, one above the signed
  // maximum, would turn negative in the conversion below.
  if (value.is_number_unsigned() && !std::in_range<std::int64_t>(value.get<std::uint64_t>())) {
    return std::nullopt;
  }
  return value.get<std::int64_t>();
}

bool strictly_equal(const Json& a, const Json& b) {
  // Stands before the type test, since a signed 1 and an unsigned 1 differ in type yet must be
  // equal. Two integers above the signed range both give nothing from as_integer, so the library's
  // comparison tells them apart.
  if (a.is_number_integer() && b.is_number_integer()) {
    // The library alone would hold -1 equal to the largest unsigned integer.
    return as_integer(a) == as_integer(b) && a == b;
  }
  if (a.type() != b.type()) return false;
  if (a.is_array()) return std::equal(a.begin(), a.end(), b.begin(), b.end(), strictly_equal);
  if (a.is_object()) {
    // Both objects hold their members in key order, so equal ones match pair by pair.
    return std::ranges::equal(a.get_ref<const Json::object_t&>(),
                              b.get_ref<const Json::object_t&>(), same_member);
  }
  return a == b;
}

// The pointer leads into `value`, so it holds only while that member exists.
const Json* find_member(const Json& value, std::string_view key) {
  const auto* object = value.get_ptr<const Json::object_t*>();
  if (!object) return nullptr;
  const auto found = object->find(key);
  return found == object->end() ? nullptr : &found->second;
}

std::optional<std::string> text_member(const Json& value, std::string_view key) {
  return member_of_kind<std::string>(value, key, &Json::is_string);
}

std::optional<bool> bool_member(const Json& value, std::string_view key) {
  return member_of_kind<bool>(value, key, &Json::is_boolean);
}

std::optional<std::int64_t> integer_member(const Json& value, std::string_view key) {
  const Json* member = find_member(value, key);
  return member ? as_integer(*member) : std::nullopt;
}

// Takes integers as well: 15 gives 15.0.
std::optional<double> number_member(const Json& value, std::string_view key) {
  return member_of_kind<double>(value, key, &Json::is_number);
}

std::optional<std::string> trimmed_member(const Json& value, std::string_view key) {
  const std::optional text = text_member(value, key);
  if (!text) return std::nullopt;
  return std::string(trim(*text));
}

std::optional<std::string> choice_member(const Json& value, std::string_view key,
                                         std::span<const std::string_view> choices) {
  std::optional text = text_member(value, key);
  if (text && !is_one_of(*text, choices)) return std::nullopt;
  return text;
}

// A member that is present but null comes back as null, not as the fallback.
Json member_or(const Json& value, std::string_view key, Json fallback) {
  if (const Json* member = find_member(value, key)) return *member;
  return fallback;
}

}  // namespace orvi
