#pragma once

#include <curl/curl.h>

#include <memory>
#include <string>
#include <string_view>

#include "base/result.h"

namespace orvi {

/// A URL as libcurl reads it, so that what is checked is what is connected to. For this folder
/// only.
class Url {
 public:
  /// Spaces and bytes beyond ASCII are percent-encoded; control characters are refused. The error
  /// never repeats the text, which may hold a secret.
  static Result<Url> parse(std::string_view text);

  /// Where a reference, such as a Location header, leads from here.
  [[nodiscard]] Result<Url> resolve(std::string_view reference) const;

  [[nodiscard]] std::string scheme() const;  ///< In lower case.
  [[nodiscard]] std::string host() const;    ///< An IPv6 address stands in brackets.

  /// Empty when the URL names none.
  [[nodiscard]] std::string port() const;

  /// The path and the query.
  [[nodiscard]] std::string target() const;

  /// Whether scheme, host and port are all the same.
  [[nodiscard]] bool has_origin_of(const Url& other) const;

  [[nodiscard]] CURLU* handle() const { return handle_.get(); }

 private:
  explicit Url(CURLU* handle) : handle_(handle, curl_url_cleanup) {}

  Result<Url> with_text(std::string_view text) &&;
  [[nodiscard]] std::string part(CURLUPart which, unsigned flags = 0) const;

  std::unique_ptr<CURLU, void (*)(CURLU*)> handle_;
};

}  // namespace orvi
