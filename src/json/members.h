#pragma once

#include <cstddef>
#include <string_view>
#include <tuple>
#include <type_traits>

// A record declares its members once, in a table that drives every reader and writer:
//
//   template <>
//   inline constexpr auto members<Trigger> = record("Trigger",
//       member("field", &Trigger::field),
//       member("contains", &Trigger::contains).required());
//
// The table's order is the written order and the order of the array form. A member that is absent
// on reading keeps the default it has in the struct.

namespace orvi {

template <class Owner, class T>
struct Member {
  std::string_view key;
  T Owner::* field;
  bool is_required = false;
  bool is_left_out_when_absent = false;

  /// Reading fails without this member.
  [[nodiscard]] constexpr Member required() const { return {key, field, true, false}; }

  /// An empty optional is not written, rather than written as null.
  [[nodiscard]] constexpr Member left_out_when_absent() const { return {key, field, false, true}; }
};

template <class... Members>
struct MemberTable {
  static constexpr std::size_t size = sizeof...(Members);

  std::string_view name;
  std::tuple<Members...> entries;

  /// Calls `visit(index, member)` for each member in order.
  template <class Visit>
  constexpr void for_each(Visit visit) const {
    std::size_t index = 0;
    std::apply([&](const auto&... entry) { (visit(index++, entry), ...); }, entries);
  }
};

template <class Owner, class T>
constexpr Member<Owner, T> member(std::string_view key, T Owner::* field) {
  return {key, field};
}

template <class... Members>
constexpr MemberTable<Members...> record(std::string_view name, Members... entries) {
  return {name, {entries...}};
}

template <class T>
inline constexpr auto members = nullptr;

template <class T>
concept Record = !std::is_null_pointer_v<decltype(members<T>)>;

}  // namespace orvi
