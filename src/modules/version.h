#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

namespace orvi {

/// The runs of digits in a version, as numbers; one too large for 64 bits counts as 0. Versions
/// are ordered as their keys are.
[[nodiscard]] std::vector<std::uint64_t> version_key(std::string_view version);

/// The element with the highest version, and of several such the last. `list` must not be empty.
template <class T, class VersionOf>
[[nodiscard]] const T& newest(const std::vector<T>& list, VersionOf version_of) {
  return *std::ranges::max_element(list.rbegin(), list.rend(), {}, [&](const T& element) {
    return version_key(std::invoke(version_of, element));
  });
}

}  // namespace orvi
