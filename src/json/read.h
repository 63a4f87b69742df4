/*
 * Turns a stream of JSON tokens into typed C++ values, with the rules picked at compile time by
 * the type of the target. Text and values enter by different stream functions but meet in
 * read_from(), which passes the first token to begin_value() and so to the matching Reader.
 * Scalars are stored at once and yield no builder; containers yield one whose next() starts a
 * reader for the item in place. Builders hold references into their target, so it must not move
 * until the stream has ended.
 */
#pragma once

#include <bitset>
#include <concepts>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/result.h"
#include "json/boxed.h"
#include "json/builder.h"
#include "json/members.h"
#include "json/shared.h"
#include "json/value.h"

namespace orvi::json {

/// `Reader<T>::begin(target, token)` starts reading a value of type T.
template <class T>
struct Reader;

template <class T>
Begun begin_value(T& target, Json&& token) {
  return Reader<T>::begin(target, std::move(token));
}

template <>
struct Reader<Json> {
  static constexpr auto begin = begin_json;
};

template <>
struct Reader<std::string> {
  static Begun begin(std::string& target, Json&& token) {
    if (!token.is_string()) return invalid_type(token, "a string");
    target = std::move(token.get_ref<std::string&>());
    return nullptr;
  }
};

template <>
struct Reader<bool> {
  static Begun begin(bool& target, Json&& token) {
    if (!token.is_boolean()) return invalid_type(token, "a boolean");
    target = token.get<bool>();
    return nullptr;
  }
};

template <>
struct Reader<double> {
  static Begun begin(double& target, Json&& token) {
    // Integers are taken as well, so 3 reads as 3.0; a large 64-bit one may be rounded.
    if (!token.is_number()) return invalid_type(token, "a number");
    target = token.get<double>();
    return nullptr;
  }
};

template <std::integral T>
struct Reader<T> {
  static Begun begin(T& target, Json&& token) {
    // The test goes by how the number was parsed, not by its value: 3.0 is a float and is refused.
    if (!token.is_number_integer()) return invalid_type(token, "an integer");
    // Unsigned values keep their own path, since those above the int64 maximum would not survive
    // the signed one.
    if (token.is_number_unsigned()) return narrow(target, token.get<std::uint64_t>());
    return narrow(target, token.get<std::int64_t>());
  }

  static Begun narrow(T& target, std::integral auto wide) {
    // Compares by value, whatever the signs: for a uint16_t both -1 and 70000 are refused, where a
    // plain cast would turn 70000 into 4464.
    if (!std::in_range<T>(wide)) {
      return fail("invalid value: integer `{}`, expected {} to {}", wide,
                  std::numeric_limits<T>::min(), std::numeric_limits<T>::max());
    }
    target = static_cast<T>(wide);
    return nullptr;
  }
};

template <class T>
struct Reader<std::optional<T>> {
  static Begun begin(std::optional<T>& target, Json&& token) {
    if (!token.is_null()) return begin_value(target.emplace(), std::move(token));
    target.reset();
    return nullptr;
  }
};

template <class T>
struct Reader<std::vector<T>> final : Builder {
  static Begun begin(std::vector<T>& target, Json&& token) {
    if (!token.is_array()) return invalid_type(token, "a sequence");
    target.clear();
    return std::make_unique<Reader>(target);
  }

  explicit Reader(std::vector<T>& target) : list(target) {}

  Begun next(const std::string& /*key*/, Json&& token) override {
    // Growing the list may move its earlier elements, which is harmless only because each is read
    // to its end before the next token comes.
    return begin_value(list.emplace_back(), std::move(token));
  }

  std::vector<T>& list;
};

template <class T>
struct Reader<std::map<std::string, T>> final : Builder {
  static Begun begin(std::map<std::string, T>& target, Json&& token) {
    if (!token.is_object()) return invalid_type(token, "a map");
    target.clear();
    return std::make_unique<Reader>(target);
  }

  explicit Reader(std::map<std::string, T>& target) : map(target) {}

  Begun next(const std::string& key, Json&& token) override {
    // A repeated key starts again from a default value, so the later one wins whole. Without the
    // reset, a null after a record would leave the first record in a Boxed slot, as that reader
    // does not touch its target on null.
    return begin_value(map[key] = T{}, std::move(token));
  }

  std::map<std::string, T>& map;
};

/// Reads a record, given as an object or as an array of its members, and hands it to `Target`
/// (the record itself, or a handle to one) once it is whole.
template <Record T, class Target>
class RecordReader : public Builder {
 public:
  static Begun begin(Target& target, Json&& token) {
    if (!token.is_structured()) return invalid_type(token, fmt::format("struct {}", table.name));
    return std::make_unique<RecordReader>(target, token.is_array());
  }

  RecordReader(Target& target, bool by_position) : target_(target), by_position_(by_position) {}

  Begun next(const std::string& key, Json&& token) override {
    // In the array form the count of members seen is the next position: after two elements, the
    // third goes to index 2.
    const std::size_t index = by_position_ ? seen_.count() : index_of(key);
    // An index of `table.size` means no such member: an unknown key is skipped with all its
    // content, but a surplus array element is an error.
    if (index == table.size) {
      if (by_position_) return fail("invalid length, expected fewer elements in array");
      return begin_skipping(token);
    }
    // Only the object form can get here, since a position is always one not yet seen.
    if (seen_[index]) return fail("duplicate field `{}`", key);
    seen_.set(index);
    Begun begun;
    // The members differ in type, so the table cannot be indexed at run time. All are visited, and
    // only the one at `index` takes the token, which is therefore moved once at most.
    table.for_each([&](std::size_t at, const auto& member) {
      if (at == index) begun = begin_value(record_.*member.field, std::move(token));
    });
    return begun;
  }

  Result<> close() override {
    // A short array passes if the members it leaves out are not required. With three members of
    // which the first two are required, two elements are enough, while one fails with "invalid
    // length 1".
    if (const std::optional missing = first_missing_key()) {
      if (!by_position_) return fail("missing field `{}`", *missing);
      return fail("invalid length {}, expected struct {} with {} elements", seen_.count(),
                  table.name, table.size);
    }
    // The target is set only here, so a record that failed midway never reaches it. Shared and
    // Boxed depend on this, because their record cannot be changed once it is inside.
    target_ = std::move(record_);
    return {};
  }

 private:
  static constexpr const auto& table = members<T>;

  static std::size_t index_of(std::string_view key) {
    std::size_t index = table.size;
    table.for_each([&](std::size_t at, const auto& member) {
      if (member.key == key) index = at;
    });
    return index;
  }

  [[nodiscard]] std::optional<std::string_view> first_missing_key() const {
    std::optional<std::string_view> missing;
    table.for_each([&](std::size_t at, const auto& member) {
      if (!missing && member.is_required && !seen_[at]) missing = member.key;
    });
    return missing;
  }

  Target& target_;
  bool by_position_;
  // Holds the struct's defaults until members arrive. Builders of nested members point into it,
  // which works because this reader lives on the heap and stays put.
  T record_{};
  std::bitset<table.size> seen_;
};

template <Record T>
struct Reader<T> : RecordReader<T, T> {};

template <class T>
struct Reader<Shared<T>> : RecordReader<T, Shared<T>> {};

template <class T>
struct Reader<Boxed<T>> {
  static Begun begin(Boxed<T>& target, Json&& token) {
    // Leaves the target as it stands, so a default given in the struct would remain.
    if (token.is_null()) return nullptr;
    return RecordReader<T, Boxed<T>>::begin(target, std::move(token));
  }
};

// Callers spell out `Input` to match the stream function's parameter; for `const Json&` the
// reference collapses, and the value is not copied.
template <class T, class Input>
Result<T> read_from(Input&& input, Result<> (*stream)(Input, const Begin&)) {
  T target{};
  const Result<> read =
      stream(input, [&](Json&& token) { return begin_value(target, std::move(token)); });
  if (!read) return fail(read.error());
  return Result<T>(tl::in_place, std::move(target));
}

}  // namespace orvi::json

namespace orvi {

/// Reads a record, or a list, map or optional of such, from a JSON document. The read stops at the
/// first fault; the error names it, with its line and column.
template <class T>
Result<T> read_text(std::string_view text) {
  return json::read_from<T, std::string_view>(std::string_view(text), json::stream_text);
}

/// Reads the same from a JSON value, by the same rules.
template <class T>
Result<T> read_value(const Json& value) {
  // Faults found this way name no line or column, as there is no text to point into.
  return json::read_from<T, const Json&>(value, json::stream_value);
}

/// A member read as T; nothing when it is absent or does not read.
template <class T>
std::optional<T> readable_member(const Json& value, std::string_view key) {
  const Json* member = find_member(value, key);
  if (!member) return std::nullopt;
  Result<T> read = read_value<T>(*member);
  if (!read) return std::nullopt;
  return std::move(*read);
}

/// Reads one JSON document of any kind.
inline Result<Json> parse_json(std::string_view text) {
  // Reading into a Json refuses no token, so what can fail is the text itself or its nesting.
  return read_text<Json>(text);
}

}  // namespace orvi
