/*
 * Splits a version into numbers, so that "1.10" ranks above "1.9".
 */
#include "modules/version.h"

#include <charconv>

namespace orvi {

std::vector<std::uint64_t> version_key(std::string_view version) {
  std::vector<std::uint64_t> key;
  const char* const end = version.data() + version.size();
  for (const char* at = version.data(); at != end;) {
    std::uint64_t number = 0;
    const char* const after = std::from_chars(at, end, number).ptr;
    if (after != at) key.push_back(number);
    // At a non-digit `after` equals `at`, and the extra step keeps the loop moving.
    at = std::max(after, at + 1);
  }
  return key;
}

}  // namespace orvi
