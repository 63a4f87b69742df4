/*
 * Checks the scheme here, whatever the case of its letters, and leaves host, port and target to
 * the general URL parser.
 */
#include "net/url.h"
#include "net/websocket.h"

namespace orvi {

Result<WebSocketAddress> parse_websocket_url(std::string_view text) {
  const auto [scheme, rest] = split_once(text, "://");
  const bool is_secure = equals_ignoring_ascii_case(scheme, "wss");
  // Without "://" there is no `rest`, so a bare "ws" is refused too.
  if (!rest || !(is_secure || equals_ignoring_ascii_case(scheme, "ws"))) {
    return fail("The scheme must be ws:// or wss://");
  }
  return Url::parse(text).map([&](const Url& url) {
    return WebSocketAddress{is_secure, url.host(), url.port(), url.target()};
  });
}

}  // namespace orvi
