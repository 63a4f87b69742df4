/*
 * Drives a Python WebSocket server from a test: its reports are awaited by name, and orders go to
 * it as HTTP posts on a separate control port.
 */
#include "support/websocket_peer.h"

#include "net/http_client.h"
#include "support/checks.h"

namespace orvi {

WebSocketPeer::WebSocketPeer(std::uint16_t port, const std::string& certificate)
    : PythonPeer("support/websocket_peer.py", {std::to_string(port), certificate}) {}

std::string WebSocketPeer::url(std::string_view scheme_and_host) const {
  return fmt::format("{}:{}", scheme_and_host, port());
}

void WebSocketPeer::order(std::string_view name, std::string data) const {
  // The control port comes from the "listening" report, so an order first waits until the server
  // has sent that.
  const int control = await("listening").at("control").get<int>();
  must(send_http_request({
      .method = "POST",
      .url = fmt::format("http://127.0.0.1:{}/{}", control, name),
      .body = std::move(data),
      .timeout = std::chrono::seconds(30),
  }));
}

std::string WebSocketPeer::message(std::size_t index) const {
  return await("message", index).at("text").get<std::string>();
}

}  // namespace orvi
