#pragma once

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/text.h"

namespace orvi {

inline constexpr const char* user_agent = "Orvi";

struct HttpHeader {
  std::string name;
  std::string value;
};

using HttpHeaders = std::vector<HttpHeader>;

/// The value of the first header of that name, in any letter case.
[[nodiscard]] inline std::optional<std::string_view> find_header(const HttpHeaders& headers,
                                                                 std::string_view name) {
  for (const HttpHeader& header : headers) {
    if (equals_ignoring_ascii_case(header.name, name)) return header.value;
  }
  return std::nullopt;
}

[[nodiscard]] inline bool is_control_byte(char c) {
  return static_cast<unsigned char>(c) < 0x20 || c == 0x7F;
}

/// Whether a header can carry the text without changing what the message says around it.
[[nodiscard]] inline bool is_header_value(std::string_view text) {
  return std::ranges::none_of(text, [](char c) { return c != '\t' && is_control_byte(c); });
}

/// Begins with "http://" or "https://", in lower case.
[[nodiscard]] inline bool is_http_url(std::string_view url) {
  return url.starts_with("http://") || url.starts_with("https://");
}

}  // namespace orvi
