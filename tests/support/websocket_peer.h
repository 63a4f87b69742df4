#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "support/python_peer.h"

namespace orvi {

/// A real WebSocket server on loopback; websocket_peer.py has its orders and its reports. It
/// refuses a token that holds the word "wrong".
class WebSocketPeer : public PythonPeer {
 public:
  /// Port 0 takes a free one. With a certificate file it speaks TLS.
  explicit WebSocketPeer(std::uint16_t port = 0, const std::string& certificate = "");

  [[nodiscard]] std::string url(std::string_view scheme_and_host = "ws://127.0.0.1") const;

  /// Acts on the newest connection, and returns when that is done.
  void order(std::string_view name, std::string data = "") const;

  /// Waits for the text message with that index, counted over all connections.
  [[nodiscard]] std::string message(std::size_t index) const;
};

}  // namespace orvi
