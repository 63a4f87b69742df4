#pragma once

#include <fmt/core.h>

#include <string>
#include <string_view>
#include <utility>

// Makes a dropped Result a warning. The attribute counts only before the definition, so nothing
// else includes the library's header. Where a failure does not matter, say `std::ignore =`.
namespace tl {
template <class T, class E>
class [[nodiscard]] expected;  // NOLINT(readability-identifier-naming): the library's own name
}

#include <tl/expected.hpp>

namespace orvi {

/// A value, or a text that tells the user why there is none.
template <class T = void>
using Result = tl::expected<T, std::string>;

/// Converts to a failed Result of any type.
using Failure = tl::unexpected<std::string>;

[[nodiscard]] inline Failure fail(std::string text) {
  return Failure(std::move(text));
}

template <class First, class... Rest>
[[nodiscard]] Failure fail(fmt::format_string<First, Rest...> format, First&& first,
                           Rest&&... rest) {
  return Failure(fmt::format(format, std::forward<First>(first), std::forward<Rest>(rest)...));
}

/// Keeps only whether it worked.
template <class T>
[[nodiscard]] Result<> without_value(const Result<T>& result) {
  if (!result) return fail(result.error());
  return {};
}

/// For `map_error`: puts the caller's own words before the cause.
[[nodiscard]] inline auto prefix_with(std::string prefix) {
  return [prefix = std::move(prefix)](const std::string& cause) { return prefix + cause; };
}

}  // namespace orvi
