#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>

#include "base/result.h"
#include "json/value.h"

namespace orvi {

using testing::ElementsAre;
using testing::EndsWith;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::StartsWith;

/// The value of a result that has to succeed; a failure ends the test with its text.
template <class T>
T must(Result<T> result) {
  if (!result) throw std::runtime_error(result.error());
  if constexpr (!std::is_void_v<T>) return std::move(*result);
}

/// The error of a result that has to fail.
template <class T>
std::string error_of(const Result<T>& result) {
  return result ? "(no error)" : result.error();
}

/// JSON text that has to parse.
[[nodiscard]] Json parsed(std::string_view text);

/// Matches a JSON object that has at least the members of the given JSON text.
[[nodiscard]] testing::Matcher<const Json&> HasMembers(std::string_view members);

/// `depth` arrays, one inside the other.
[[nodiscard]] std::string nested_arrays(std::size_t depth);

/// Waits until the condition holds; false when it still does not after a generous time.
[[nodiscard]] bool eventually(const std::function<bool()>& condition,
                              std::chrono::seconds patience = std::chrono::seconds(30));

}  // namespace orvi
