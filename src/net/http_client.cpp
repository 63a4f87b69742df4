/*
 * Sends a request and follows its redirects itself, one exchange for each hop. It works on a copy,
 * because the hops change it: the timeout shrinks, and method, body and headers adapt to the
 * redirect. Method and headers are checked once before the first hop, scheme and host before each.
 */
#include "net/http_client.h"

#include <algorithm>
#include <initializer_list>

#include "net/http_exchange.h"
#include "net/url.h"

namespace orvi {
namespace {

constexpr int redirect_limit = 5;

bool is_http_token(std::string_view text) {
  constexpr std::string_view legal =
      "!#$%&'*+-.^_`|~0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
  return !text.empty() && text.find_first_not_of(legal) == std::string_view::npos;
}

Result<> check_method_and_headers(const HttpRequest& request) {
  if (!is_http_token(request.method)) return fail("Invalid HTTP method");
  for (const auto& [name, value] : request.headers) {
    if (!is_http_token(name)) return fail("Invalid header name");
    if (!is_header_value(value)) return fail("Invalid value for the header {}", name);
  }
  return {};
}

Result<> check_destination(const Url& url, const HttpRequest& request) {
  if (url.scheme() != "http" && url.scheme() != "https") {
    return fail(std::string(only_http_allowed));
  }
  return request.permit_host ? request.permit_host(url.host()) : Result<>();
}

void drop_headers(HttpRequest& request, std::initializer_list<std::string_view> names) {
  for (const std::string_view name : names) {
    std::erase_if(request.headers, [&](const HttpHeader& header) {
      return equals_ignoring_ascii_case(header.name, name);
    });
  }
}

bool is_redirect(const HttpExchange& exchange) {
  const int status = exchange.response.status;
  // A redirect status without a location is returned to the caller as an ordinary response.
  return exchange.location && ((status >= 301 && status <= 303) || status == 307 || status == 308);
}

void adapt_to_redirect(HttpRequest& request, int status, bool is_same_origin) {
  // 303 turns every method but HEAD into GET, 301 and 302 only POST, and 307 and 308 none. So a
  // PUT stays a PUT after 302 but becomes a GET after 303.
  const bool becomes_get =
      status == 303 ? request.method != "HEAD" : status < 303 && request.method == "POST";
  if (becomes_get) {
    request.method = "GET";
    request.body.reset();
    drop_headers(request, {"Content-Type", "Content-Encoding"});
  }
  if (!is_same_origin) {
    // Dropped headers do not come back, even if a later hop returns to the first origin. `Host`
    // goes too, since it named the old server.
    drop_headers(request, {"Authorization", "Proxy-Authorization", "Cookie", "X-Api-Key",
                           "X-Orvi-Token", "Host"});
  }
}

// Redirects are followed here, not by libcurl, which cannot ask before it goes to the next host.
Result<HttpResponse> follow_redirects(HttpRequest request) {
  using Clock = std::chrono::steady_clock;
  // Fixed once for all hops: if the first takes 3000 of 8000 ms, the next gets at most 5000.
  const Clock::time_point deadline = Clock::now() + request.timeout;

  Result<Url> url = Url::parse(request.url);
  for (int redirects = 0; url; ++redirects) {
    if (const Result<> allowed = check_destination(*url, request); !allowed) {
      return fail(allowed.error());
    }
    // At least 1, because 0 means no limit.
    request.timeout =
        std::max(std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()),
                 std::chrono::milliseconds(1));
    Result<HttpExchange> exchange = exchange_http(*url, request);
    if (!exchange) return fail(exchange.error());
    if (!is_redirect(*exchange)) return std::move(exchange->response);
    // Tested after the exchange, so up to six requests go out, and only a sixth redirect fails.
    if (redirects == redirect_limit) return fail("Too many redirects");

    Result<Url> next = url->resolve(*exchange->location);
    // Must run before `url` is replaced, as it compares the new origin with the old. A location
    // that does not resolve counts as foreign, and then ends the loop.
    adapt_to_redirect(request, exchange->response.status, next && next->has_origin_of(*url));
    url = std::move(next);
  }
  return fail("Invalid URL: {}", url.error());
}

}  // namespace

void HttpRequest::set_json_body(std::string json) {
  body = std::move(json);
  if (!find_header(headers, "Content-Type")) {
    headers.push_back({"Content-Type", "application/json"});
  }
}

Result<HttpResponse> send_http_request(const HttpRequest& request) {
  if (const Result<> sound = check_method_and_headers(request); !sound) return fail(sound.error());
  HttpRequest framed = request;
  // A length that differs from the body's would turn the rest of it into a second request.
  drop_headers(framed, {"Content-Length", "Transfer-Encoding"});
  return follow_redirects(std::move(framed));
}

}  // namespace orvi
