/*
 * Helpers that parse JSON a test relies on, compare chosen members of an object, and poll for what
 * another thread brings about.
 */
#include "support/checks.h"

#include <thread>

#include "json/read.h"
#include "json/write.h"

namespace orvi {

Json parsed(std::string_view text) {
  return must(parse_json(text));
}

testing::Matcher<const Json&> HasMembers(std::string_view members) {
  const Json wanted = parsed(members);
  const auto same_keys_of = [wanted](const Json& object) {
    Json picked;
    for (const auto& [key, value] : wanted.items()) {
      // The placeholder keeps a missing member apart from one that is null.
      picked[key] = member_or(object, key, "(absent)");
    }
    return to_compact(picked);
  };
  return testing::ResultOf(same_keys_of, to_compact(wanted));
}

std::string nested_arrays(std::size_t depth) {
  return std::string(depth, '[') + std::string(depth, ']');
}

bool eventually(const std::function<bool()>& condition, std::chrono::seconds patience) {
  const auto deadline = std::chrono::steady_clock::now() + patience;
  while (!condition()) {
    // Checked after the condition, so even a patience of zero tests the condition once.
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return true;
}

}  // namespace orvi
