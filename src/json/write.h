#pragma once

#include <concepts>
#include <cstdint>
#include <ranges>
#include <string>
#include <string_view>

#include "json/members.h"
#include "json/shared.h"
#include "json/text_writer.h"
#include "json/value.h"
#include "json/value_writer.h"

namespace orvi::json {

/// std::optional, Boxed or a smart pointer.
template <class T>
concept Nullable = requires(const T& value) {
  static_cast<bool>(value);
  *value;
};

template <class T>
concept Map = requires { typename T::mapped_type; };

/// Walks a value and tells `out`, a TextWriter or a ValueWriter, what it meets.
template <class Out, class T>
void write(Out& out, const T& value);

template <class Out>
void write(Out& out, const Json& value) {
  switch (value.type()) {
    case Json::value_t::object:
      return write(out, value.get_ref<const Json::object_t&>());
    case Json::value_t::array:
      return write(out, value.get_ref<const Json::array_t&>());
    case Json::value_t::string:
      return write(out, value.get_ref<const std::string&>());
    case Json::value_t::boolean:
      return out.scalar(value.get<bool>());
    case Json::value_t::number_integer:
      return out.scalar(value.get<std::int64_t>());
    case Json::value_t::number_unsigned:
      return out.scalar(value.get<std::uint64_t>());
    case Json::value_t::number_float:
      return out.scalar(value.get<double>());
    default:
      return out.scalar(nullptr);
  }
}

template <class T>
std::string compact_text(const void* keeper) {
  TextWriter out(JsonForm::compact);
  write(out, Shared<T>::record_of(keeper));
  return std::move(out).text();
}

/// A record's compact text is made only where it is gathered, since an answer to the page names
/// the records that the page keeps (json/known_records.h) and so needs few of them.
template <class T>
void write_compact(TextWriter& out, const Shared<T>& shared) {
  const auto& written = shared.written(JsonForm::compact, [&] {
    TextWriter own(JsonForm::compact);
    write(own, *shared);
    return typename Shared<T>::Written{0, "", own.readable(), own.deepest()};
  });
  out.splice("", written.readable, written.levels, shared.keeper(), &compact_text<T>);
}

template <class T>
void write(TextWriter& out, const Shared<T>& shared) {
  if (out.form() == JsonForm::compact) return write_compact(out, shared);
  const std::size_t depth = out.depth();
  const auto& written = shared.written(JsonForm::pretty, [&] {
    TextWriter own(JsonForm::pretty, depth);
    write(own, *shared);
    Result<> readable = own.readable();
    const std::size_t levels = own.deepest() - depth;
    std::string text = std::move(own).text();
    text.shrink_to_fit();
    return typename Shared<T>::Written{depth, std::move(text), std::move(readable), levels};
  });
  // A pretty text is indented for its depth.
  if (written.depth != depth) return write(out, *shared);
  out.splice(written.text, written.readable, written.levels, shared.keeper());
}

template <class Out, Record T>
void write_record(Out& out, const T& record) {
  out.begin_object();
  members<T>.for_each([&]<class Field>(std::size_t /*index*/, const Member<T, Field>& member) {
    const Field& field = record.*member.field;
    if constexpr (Nullable<Field>) {
      if (member.is_left_out_when_absent && !field) return;
    }
    out.key(member.key);
    write(out, field);
  });
  out.end_object();
}

template <class Out, Map T>
void write_map(Out& out, const T& map) {
  out.begin_object();
  for (const auto& [key, value] : map) {
    out.key(key);
    write(out, value);
  }
  out.end_object();
}

template <class Out, std::ranges::range T>
void write_list(Out& out, const T& list) {
  out.begin_array();
  for (const auto& element : list) write(out, element);
  out.end_array();
}

template <class Out, class T>
void write(Out& out, const T& value) {
  if constexpr (std::same_as<T, bool> || std::same_as<T, double>) {
    out.scalar(value);
  } else if constexpr (std::integral<T>) {
    out.scalar(std::conditional_t<std::is_signed_v<T>, std::int64_t, std::uint64_t>{value});
  } else if constexpr (std::convertible_to<T, std::string_view>) {
    out.scalar(std::string_view(value));
  } else if constexpr (Record<T>) {
    write_record(out, value);
  } else if constexpr (Nullable<T>) {
    value ? write(out, *value) : out.scalar(nullptr);
  } else if constexpr (Map<T>) {
    write_map(out, value);
  } else {
    write_list(out, value);
  }
}

template <class T>
std::string to_text(JsonForm form, const T& value) {
  TextWriter out(form);
  write(out, value);
  return std::move(out).text();
}

}  // namespace orvi::json

// Each takes a JSON value, a scalar, a record, or a list, map or optional of those. A record is
// written in the order of its table; an object value, and so a converted record, in key order.

namespace orvi {

template <class T>
[[nodiscard]] std::string to_compact(const T& value) {
  return json::to_text(JsonForm::compact, value);
}

template <class T>
[[nodiscard]] std::string to_pretty(const T& value) {
  return json::to_text(JsonForm::pretty, value);
}

template <class T>
[[nodiscard]] Json to_value(const T& value) {
  Json converted;
  ValueWriter out(converted);
  json::write(out, value);
  return converted;
}

}  // namespace orvi
