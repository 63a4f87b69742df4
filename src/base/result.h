#pragma once

#include <fmt/core.h>

#include <string>
#include <string_view>
#include <tl/expected.hpp>
#include <utility>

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
