#include "net/websocket.h"

#include <future>

#include "support/checks.h"
#include "support/raw_socket.h"
#include "support/test_certificate.h"
#include "support/websocket_peer.h"

namespace orvi {
namespace {

using namespace std::chrono_literals;

Result<std::unique_ptr<WebSocket>> dial(const std::string& url, WebSocketRequest request = {},
                                        const std::stop_token& stop = {}) {
  request.address = must(parse_websocket_url(url));
  return WebSocket::connect(request, stop);
}

/// The next message, "(nothing)" or "(ended)".
std::string next_from(WebSocket& socket, std::chrono::milliseconds patience = 30s) {
  const auto message = socket.receive(std::chrono::steady_clock::now() + patience);
  return message ? message->value_or("(nothing)") : "(ended)";
}

TEST(WebSocket, ReadsItsUrls) {
  const auto read = [](const char* url) {
    const auto address = parse_websocket_url(url);
    if (!address) return std::string("refused");
    return fmt::format("{} {} {} {}", address->is_secure, address->host, address->port,
                       address->target);
  };
  EXPECT_EQ(read("ws://relay.test"), "false relay.test  /");
  EXPECT_EQ(read("WSS://[::1]:8443/ws/my team?a=b"), "true [::1] 8443 /ws/my%20team?a=b");
  for (const char* url :
       {"", "/ws/a", "ws:/ws/a", "ws://", "http://a", "ws://a:99999", "ws://a/\r\nB: c"}) {
    EXPECT_EQ(read(url), "refused") << url;
  }
}

TEST(WebSocket, PutsMessagesTogetherHoweverTheyArrive) {
  const int inheritable = count_inheritable_sockets();
  const WebSocketPeer peer;
  const auto socket = must(
      dial(peer.url() + "/path?q=1", {.headers = {{"Authorization", "key"}}, .answer_time = 20ms}));
  const Json opened = peer.await("opened");
  EXPECT_EQ(text_member(opened, "path"), "/path?q=1");
  EXPECT_EQ(text_member(opened, "host"), peer.url("127.0.0.1"));
  EXPECT_EQ(text_member(opened, "token"), "key");
  EXPECT_EQ(count_inheritable_sockets(), inheritable);

  peer.order("binary", "skipped");
  peer.order("fragments", "one |two |three");
  EXPECT_EQ(next_from(*socket), "one two three");

  // A frame cut inside a character, with a wake-up between its pieces.
  peer.order("raw", "\x81\x04Zo\xC3");
  EXPECT_EQ(next_from(*socket, 20ms), "(nothing)");
  peer.order("raw", "\xAB");
  EXPECT_EQ(next_from(*socket), "Zoë");

  peer.order("ping", "answered while nobody receives, once the answer time is over");
  socket->send("hello");
  EXPECT_EQ(peer.message(0), "hello");
}

TEST(WebSocket, LosesNoMessageWhenItsUserFallsBehindOrTheServerCloses) {
  const WebSocketPeer peer;
  const auto socket = must(dial(peer.url(), {.message_limit = 100}));
  peer.await("opened");
  for (int i = 0; i < 20; ++i) peer.order("text", std::to_string(i));
  for (int i = 0; i < 20; ++i) EXPECT_EQ(next_from(*socket), std::to_string(i));

  // The close waits until the user is done with what came before it, so an answer still goes out.
  peer.order("raw", std::string("\x81\x04last\x88\x00", 8));
  EXPECT_EQ(next_from(*socket), "last");
  socket->send("answer");
  EXPECT_EQ(peer.message(0), "answer");
  EXPECT_EQ(next_from(*socket), "(ended)");
}

TEST(WebSocket, AServerThatFallsSilentIsGivenUp) {
  const WebSocketPeer peer;
  const auto socket = must(dial(peer.url(), {.silence_limit = 200ms}));
  peer.await("opened");
  // Its pongs keep it alive for more than twice the limit.
  EXPECT_EQ(next_from(*socket, 500ms), "(nothing)");
  peer.order("freeze");
  EXPECT_EQ(next_from(*socket), "(ended)");
}

TEST(WebSocket, AMessageThatItCannotTakeEndsTheConnection) {
  const WebSocketPeer peer;
  const std::vector<std::tuple<std::string, std::string, int>> cases = {
      {"raw", "\x81\x02\xFF\xFE", 1007},
      {"text", std::string(101, 'x'), 1009},
      {"raw", "\x83\x01x", 1002},
  };
  for (std::size_t index = 0; const auto& [order, data, code] : cases) {
    const auto socket = must(dial(peer.url(), {.message_limit = 100}));
    peer.await("opened", index);
    peer.order(order, data);
    EXPECT_EQ(next_from(*socket), "(ended)");
    EXPECT_EQ(integer_member(peer.await("closed", index++), "code"), code);
  }
}

TEST(WebSocket, AServerThatFreezesCannotHoldItForEver) {
  const WebSocketPeer peer;
  const auto half_closed = must(dial(peer.url()));
  peer.await("opened", 0);
  peer.order("freeze");
  peer.order("raw", std::string("\x88\x00", 2));
  EXPECT_EQ(next_from(*half_closed), "(ended)");

  std::stop_source stop;
  const auto unread = must(dial(peer.url(), {.timeout = 1h}, stop.get_token()));
  peer.await("opened", 1);
  peer.order("freeze");
  auto sending =
      std::async(std::launch::async, [&] { unread->send(std::string(20'000'000, 'x')); });
  EXPECT_EQ(sending.wait_for(50ms), std::future_status::timeout);
  stop.request_stop();
  sending.get();
}

TEST(WebSocket, AStopClosesItAndDropsWhatWasNotTaken) {
  const WebSocketPeer peer;
  std::stop_source stop;
  const auto socket = must(dial(peer.url(), {.answer_time = 20ms}, stop.get_token()));
  peer.await("opened");
  peer.order("text", "unread");
  peer.order("ping");
  stop.request_stop();
  EXPECT_EQ(integer_member(peer.await("closed"), "code"), 1005) << "a close frame with no code";
  EXPECT_EQ(next_from(*socket), "(ended)");
  EXPECT_FALSE(dial(peer.url(), {}, stop.get_token()));
}

TEST(WebSocket, AnAttemptOnASilentServerEndsByTimeOutOrStop) {
  for (const char* scheme : {"ws", "wss"}) {
    const RawSocket silent = RawSocket::listen();
    const std::string url = fmt::format("{}://127.0.0.1:{}", scheme, silent.port());
    std::stop_source stop;
    auto attempt = std::async(std::launch::async, dial, url, WebSocketRequest{.timeout = 1h},
                              stop.get_token());
    const RawSocket accepted = silent.accept();
    stop.request_stop();
    EXPECT_FALSE(attempt.get());

    EXPECT_EQ(error_of(dial(url, {.timeout = 50ms})), "The connection timed out");
  }
}

TEST(WebSocket, SaysWhyAnAttemptFailed) {
  const WebSocketPeer peer;
  const auto error_with_token = [&](std::string token) {
    return error_of(dial(peer.url(), {.headers = {{"Authorization", std::move(token)}}}));
  };
  EXPECT_EQ(error_with_token("wrong"), "The server answered HTTP 401");
  EXPECT_EQ(error_with_token(std::string(70'000, 'x')), "A header of the handshake is too long");
  EXPECT_THAT(error_of(dial(peer.url("wss://127.0.0.1"))), StartsWith("TLS handshake failed: "));
  EXPECT_EQ(error_of(dial("ws://127.0.0.1:1")),
            "Could not connect to 127.0.0.1:1: Connection refused");
}

TEST(WebSocket, TlsNeedsATrustedCertificateForThatHost) {
  const TestCertificate certificate("localhost");
  const WebSocketPeer peer(0, certificate.file());
  EXPECT_THAT(error_of(dial(peer.url("wss://localhost"))), HasSubstr("self-signed certificate"));
  EXPECT_EQ(text_member(peer.await("hello", 0), "name"), "localhost");

  certificate.trust();
  EXPECT_EQ(error_of(dial(peer.url("wss://127.0.0.1"))),
            "Certificate refused: IP address mismatch");
  EXPECT_TRUE(peer.await("hello", 1).at("name").is_null()) << "an address is no server name";

  auto socket = must(dial(peer.url("wss://localhost")));
  socket->send("up");
  EXPECT_EQ(peer.message(0), "up");
  peer.order("text", "down");
  EXPECT_EQ(next_from(*socket), "down");
  socket.reset();
  EXPECT_EQ(integer_member(peer.await("closed"), "code"), 1005);

  const TestCertificate other("elsewhere.test");
  const WebSocketPeer impostor(0, other.file());
  other.trust();
  EXPECT_EQ(error_of(dial(impostor.url("wss://localhost"))),
            "Certificate refused: hostname mismatch");
}

}  // namespace
}  // namespace orvi
