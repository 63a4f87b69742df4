#pragma once

#include <chrono>
#include <cstddef>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>

#include "base/interface.h"
#include "base/result.h"
#include "net/http.h"

namespace orvi {

struct WebSocketAddress {
  bool is_secure = false;
  std::string host;  ///< An IPv6 address stands in brackets.
  std::string port;  ///< Empty for the scheme's own.
  std::string target;
};

/// Takes ws:// and wss:// URLs. The error is the bare reason.
Result<WebSocketAddress> parse_websocket_url(std::string_view text);

struct WebSocketRequest {
  WebSocketAddress address;
  HttpHeaders headers;  ///< Each value must pass `is_header_value`.

  /// For the whole connection attempt, and later for sending one message.
  std::chrono::milliseconds timeout{10'000};

  /// A longer message ends the connection, as a text that is not UTF-8 does.
  std::size_t message_limit = std::size_t{10} * 1024 * 1024;

  /// How long a message may stay in its user's hands before the connection reads on. Until then
  /// nothing after it is read, so a close that follows it waits for the user's answer. Pings are
  /// answered while the connection reads, so this stays well below what a server waits for a pong.
  std::chrono::milliseconds answer_time{10'000};

  /// Nothing at all from the server for this long ends the connection, so that a link that died
  /// without a word is noticed. Halfway through, a ping asks the server for its pong.
  std::chrono::milliseconds silence_limit{60'000};
};

/// A client's connection, to be used by one thread. It has a thread of its own as well, so it
/// answers the server's pings, and closes on a stop, however long its user is busy elsewhere.
class WebSocket : public Interface {
 public:
  /// Blocks until the handshake is done. Certificates and host names are verified against the
  /// system's roots (or SSL_CERT_FILE); no proxy is used and no redirect is followed. The error
  /// holds no text that the server sent.
  ///
  /// `stop` ends the attempt or the connection, and every call that waits, at once. The destructor
  /// closes too, and waits a moment for the server to agree.
  static Result<std::unique_ptr<WebSocket>> connect(const WebSocketRequest& request,
                                                    const std::stop_token& stop);

  /// The next text message, or nothing at the deadline; binary messages are skipped. Fails once the
  /// connection has ended and all that came before is taken, and at once after a stop. A call made
  /// when all messages are taken tells the connection that the user is done with them.
  virtual Result<std::optional<std::string>> receive(
      std::chrono::steady_clock::time_point deadline) = 0;

  /// Blocks until the text message is sent. A failure ends the connection, which `receive` tells.
  virtual void send(std::string text) = 0;
};

}  // namespace orvi
