#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/text.h"

namespace orvi {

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

/// Begins with "http://" or "https://", in lower case.
[[nodiscard]] inline bool is_http_url(std::string_view url) {
  return url.starts_with("http://") || url.starts_with("https://");
}

}  // namespace orvi
