#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "base/result.h"
#include "net/http.h"

namespace orvi {

inline constexpr std::string_view only_http_allowed = "Only http:// and https:// URLs are allowed";

struct HttpRequest {
  std::string method = "GET";
  std::string url;
  HttpHeaders headers;
  std::optional<std::string> body;  ///< Sent as it is; no Content-Type is made up for it.

  /// For the whole exchange, redirects included.
  std::chrono::milliseconds timeout{8'000};

  /// The longest response body that is read.
  std::size_t body_limit = std::size_t{10} * 1024 * 1024;

  /// When set, is asked about the host that each hop would really connect to (an IPv6 address in
  /// brackets), before it does. Its error becomes the request's, unchanged.
  std::function<Result<>(std::string_view host)> permit_host;

  /// Also gives the Content-Type of JSON, unless the headers already name one.
  void set_json_body(std::string json);
};

struct HttpResponse {
  int status = 0;
  Result<std::string> body;  ///< The bytes, or why they could not be read whole.

  [[nodiscard]] bool is_ok() const { return status >= 200 && status < 400; }
};

/// Sends one request on a connection of its own and blocks until it ends. Fails only when no
/// response came; the error is valid UTF-8.
///
/// A method, URL or header that could forge a request is not sent. Content-Length and
/// Transfer-Encoding follow from the body, whatever the headers say. Certificates are verified
/// against the system's roots (or SSL_CERT_FILE) and no proxy is used. At most five redirects are
/// followed, to http and https only, and credentials are not passed on to another scheme, host or
/// port.
Result<HttpResponse> send_http_request(const HttpRequest& request);

}  // namespace orvi
