/*
 * Runs a WebSocket client on a thread and event loop of its own, behind calls that block. `open`
 * starts the chain of look-up, connection, TLS if wanted and upgrade, in which each step's handler
 * starts the next, and waits at the mailbox for its outcome. After that, reads put messages into
 * the mailbox for `receive`, while `send` posts a write and waits until it is done. The stream,
 * the timers and the flags are used on the loop's thread only, so other threads must post to the
 * loop. Failures and time-outs all lead to `end`, which stops the loop for good.
 */
#include "net/websocket.h"

#include <boost/asio/executor_work_guard.hpp>
#include <boost/beast/core/buffers_to_string.hpp>
#include <boost/beast/ssl.hpp>
#include <boost/beast/websocket.hpp>
#include <boost/beast/websocket/ssl.hpp>
#include <deque>
#include <functional>
#include <thread>

#include "net/asio.h"
#include "net/mailbox.h"

namespace orvi {
namespace {

namespace ssl = asio::ssl;
namespace websocket = beast::websocket;
using TlsStream = beast::ssl_stream<beast::tcp_stream>;

constexpr std::chrono::seconds closing_patience{1};

// Brackets belong to URLs and the Host header; the resolver and the certificate check want "::1"
// for "[::1]".
std::string bare_host(const WebSocketAddress& address) {
  const std::string& host = address.host;
  return host.starts_with('[') ? host.substr(1, host.size() - 2) : host;
}

std::string port_or_default(const WebSocketAddress& address) {
  return unless_blank(address.port, address.is_secure ? "443" : "80");
}

std::string host_header(const WebSocketAddress& address) {
  return address.port.empty() ? address.host : address.host + ":" + address.port;
}

// Admits TLS 1.2 and later, and only servers whose certificate leads to one of the system's roots.
// The setters throw on failure, which `WebSocket::connect` catches.
ssl::context verifying_context() {
  ssl::context context(ssl::context::tls_client);
  context.set_options(ssl::context::no_tlsv1 | ssl::context::no_tlsv1_1);
  context.set_default_verify_paths();
  context.set_verify_mode(ssl::verify_peer);
  return context;
}

/// Has the certificate checked against the host, and tells the server which name is wanted.
bool expect_host(SSL* tls, std::string host) {
  ErrorCode is_name;
  asio::ip::make_address(host, is_name);
  // The server name extension is for names only, so an IP address is not sent in it.
  if (is_name) {
    SSL_ctrl(tls, SSL_CTRL_SET_TLSEXT_HOSTNAME, TLSEXT_NAMETYPE_host_name, host.data());
  }
  return SSL_set1_host(tls, host.c_str()) == 1;
}

std::string describe_tls_failure(const SSL* tls, ErrorCode error) {
  // When the certificate was the cause, the verdict says why, which the handshake's own error does
  // not. Otherwise the verdict is OK and the error is all there is.
  const long verdict = SSL_get_verify_result(tls);
  if (verdict == X509_V_OK) return "TLS handshake failed: " + error.message();
  return fmt::format("Certificate refused: {}", X509_verify_cert_error_string(verdict));
}

/// The public functions run on the user's thread, `abandon` on any, and the rest on the loop's.
template <class Transport>
class WebSocketOver final : public WebSocket {
 public:
  template <class... TlsContext>
  WebSocketOver(WebSocketRequest request, const std::stop_token& stop, TlsContext&&... context)
      : request_(std::move(request)),
        stream_(*loop_, context...),
        on_stop_(stop, [this] { abandon(); }) {}

  // The members then go in reverse order, so `thread_` is joined first, while all that its
  // handlers use still exists. The posted `close` stops the loop after `closing_patience` at the
  // latest, which bounds the wait.
  ~WebSocketOver() override { abandon(); }

  Result<> open() {
    asio::post(*loop_, [this] { look_up_host(); });
    thread_ = std::jthread([this] {
      // Without it `run` would return whenever nothing is pending on the loop.
      const auto keep_running = asio::make_work_guard(*loop_);
      loop_->run();
    });
    return mailbox_.await_operation();
  }

  Result<std::optional<std::string>> receive(
      std::chrono::steady_clock::time_point deadline) override {
    return mailbox_.take(deadline);
  }

  void send(std::string text) override {
    asio::post(*loop_, [this, text = std::move(text)]() mutable { write(std::move(text)); });
    // A failure is not lost: its reason stays in the mailbox, and `receive` reports it once the
    // messages before it are taken.
    std::ignore = mailbox_.await_operation();
  }

 private:
  // The close is posted first, so that no later `send` can start beside a write that is pending.
  void abandon() {
    asio::post(*loop_, [this] { close(); });
    mailbox_.abandon();
  }

  beast::tcp_stream& tcp() { return beast::get_lowest_layer(stream_); }

  // A look-up cannot be cancelled, so it gets a thread that nobody waits for.
  void look_up_host() {
    // Set once for the look-up, all connection attempts and both handshakes together;
    // `complete_operation` cancels it.
    end_after(operation_timer_, request_.timeout);
    // The thread may outlive the object, so it has its own copy of the address and only a weak
    // hold on the loop. `this` is used just in the handler, on the loop's thread.
    std::thread([this, loop = std::weak_ptr(loop_), address = request_.address] {
      asio::io_context idle;
      ErrorCode error;
      const auto found = Tcp::resolver(idle).resolve(bare_host(address), port_or_default(address),
                                                     Tcp::resolver::numeric_service, error);
      post_if_alive(loop, [this, found, error] {
        untried_.assign(found.begin(), found.end());
        // After a failed look-up the list is empty, so this ends the connection with the look-up's
        // error.
        connect_to_next(error);
      });
    }).detach();
  }

  // Tries the addresses in turn, each failure calling it again. `last_error` is what gets reported
  // when none is left.
  void connect_to_next(ErrorCode last_error) {
    if (untried_.empty()) {
      return end(fmt::format("Could not connect to {}: {}", host_header(request_.address),
                             last_error.message()));
    }
    // Each attempt gets an equal share of the time-out among those left: of 30 s with three
    // addresses, the first gets 10 s, the second 15 s and the third 30 s, though
    // `operation_timer_` still ends the whole after 30 s.
    const Tcp::endpoint endpoint = untried_.front();
    untried_.pop_front();
    tcp().close();
    if (const ErrorCode error = open_privately(tcp().socket(), endpoint.protocol())) {
      return connect_to_next(error);
    }
    // An address that swallows packets must leave time for the others.
    tcp().expires_after(request_.timeout / (untried_.size() + 1));
    tcp().async_connect(endpoint, [this](ErrorCode error) {
      if (error) return connect_to_next(error);
      // From here on the time limits are those of the operation timer and the WebSocket stream,
      // and the TCP stream's own would cut in on them.
      tcp().expires_never();
      send_without_delay(tcp().socket());
      // The type of the layer picks the overload: straight to the upgrade, or TLS first.
      secure(stream_.next_layer());
    });
  }

  void secure(beast::tcp_stream& /*plain*/) { upgrade(); }

  void secure(TlsStream& tls) {
    // Must come before the handshake, which would otherwise accept a valid certificate of any
    // other host.
    if (!expect_host(tls.native_handle(), bare_host(request_.address))) {
      return end("No certificate can be checked against that host name");
    }
    tls.async_handshake(ssl::stream_base::client, [this, &tls](ErrorCode error) {
      if (error) return end(describe_tls_failure(tls.native_handle(), error));
      upgrade();
    });
  }

  void upgrade() {
    // Runs while the handshake request is built. `set` replaces, so a User-Agent among the
    // caller's headers wins over the default, and of several headers with one name the last stays.
    stream_.set_option(websocket::stream_base::decorator([this](websocket::request_type& request) {
      request.set(beast::http::field::user_agent, user_agent);
      for (const auto& [name, value] : request_.headers) request.set(name, value);
    }));
    stream_.async_handshake(upgrade_response_, host_header(request_.address),
                            request_.address.target,
                            [this](ErrorCode error) { on_upgrade(error); });
  }

  void on_upgrade(ErrorCode error) {
    if (error == websocket::error::upgrade_declined) {
      return end(fmt::format("The server answered HTTP {}", upgrade_response_.result_int()));
    }
    if (error) return end("WebSocket handshake failed: " + error.message());

    stream_.auto_fragment(false);
    stream_.read_message_max(request_.message_limit);
    // The library's limit for handshakes also covers closing, for which `closing_timer_` is used
    // instead. When the server is silent, pings ask for a sign of life before the idle time-out
    // ends the connection.
    stream_.set_option(websocket::stream_base::timeout{
        .handshake_timeout = websocket::stream_base::none(),
        .idle_timeout = request_.silence_limit,
        .keep_alive_pings = true,
    });
    stream_.control_callback([this](websocket::frame_type type, beast::string_view /*payload*/) {
      // The pending read now waits for the server to hang up, which it may never do.
      if (type == websocket::frame_type::close) end_after(closing_timer_, closing_patience);
    });
    complete_operation();
    read();
  }

  // Reads one message, then waits for the user to be done with it, or for the answer time.
  void read() {
    // Both the mailbox's `resume` and the answer timer lead here, but a stream allows only one
    // pending read.
    if (std::exchange(is_reading_, true)) return;
    stream_.async_read(incoming_, [this](ErrorCode error, std::size_t /*bytes*/) {
      is_reading_ = false;
      if (error) return end(error.message());
      std::string message = beast::buffers_to_string(incoming_.data());
      incoming_.clear();
      // Gives the memory back, so that one large message does not hold it for the rest of the
      // connection.
      incoming_.shrink_to_fit();
      // Binary messages are dropped, and the next one is read at once.
      if (stream_.got_binary()) return read();
      // When the mailbox is full no timer is set, and reading goes on when the user has emptied
      // it.
      if (mailbox_.deliver(std::move(message))) read_after(request_.answer_time);
    });
  }

  void read_after(std::chrono::milliseconds time) {
    answer_timer_.expires_after(time);
    answer_timer_.async_wait([this](ErrorCode cancelled) {
      // One that expired just as it was set again is no longer the one that counts.
      if (!cancelled && answer_timer_.expiry() <= std::chrono::steady_clock::now()) read();
    });
  }

  void write(std::string text) {
    if (is_closing_) return;
    // The write refers to the text until it is done, so it is kept in a member. One is enough,
    // since `send` waits for each write.
    outgoing_ = std::move(text);
    end_after(operation_timer_, request_.timeout);
    stream_.async_write(asio::buffer(outgoing_), [this](ErrorCode error, std::size_t /*bytes*/) {
      if (error) return end(error.message());
      complete_operation();
    });
  }

  void close() {
    if (std::exchange(is_closing_, true)) return;
    // Before the upgrade is done there is nobody to say goodbye to, so the connection ends at
    // once.
    if (!stream_.is_open()) return end("Closed");
    end_after(closing_timer_, closing_patience);
    stream_.async_close({}, [this](ErrorCode /*error*/) { end("Closed"); });
  }

  void complete_operation() {
    operation_timer_.cancel();
    mailbox_.complete_operation();
  }

  void end_after(asio::steady_timer& timer, std::chrono::milliseconds time) {
    // Setting a timer cancels its earlier wait, whose handler then does nothing, so each timer
    // holds one limit at a time.
    timer.expires_after(time);
    timer.async_wait([this](ErrorCode cancelled) {
      if (!cancelled) end("The connection timed out");
    });
  }

  /// No handler runs after this one, so none can outlive the object.
  void end(std::string reason) {
    tcp().close();
    loop_->stop();
    mailbox_.end(std::move(reason));
  }

  const WebSocketRequest request_;
  const std::shared_ptr<asio::io_context> loop_ = std::make_shared<asio::io_context>(1);
  // `take` calls this on the user's thread with the mailbox locked, so the read is only posted.
  Mailbox mailbox_{request_.message_limit, [this] { asio::post(*loop_, [this] { read(); }); }};

  websocket::stream<Transport, /*deflateSupported=*/false> stream_;
  asio::steady_timer operation_timer_{*loop_};
  asio::steady_timer closing_timer_{*loop_};
  asio::steady_timer answer_timer_{*loop_};
  std::deque<Tcp::endpoint> untried_;
  websocket::response_type upgrade_response_;
  beast::flat_buffer incoming_;
  std::string outgoing_;
  bool is_closing_ = false;
  bool is_reading_ = false;

  // If a stop was already requested, this calls `abandon` during construction, so it must come
  // after all members that `abandon` uses.
  std::stop_callback<std::function<void()>> on_stop_;
  std::jthread thread_;
};

template <class Transport, class... Arguments>
Result<std::unique_ptr<WebSocket>> open_over(Arguments&&... arguments) {
  auto socket = std::make_unique<WebSocketOver<Transport>>(std::forward<Arguments>(arguments)...);
  // On failure the socket is destroyed here, which also joins its thread.
  if (const Result<> opened = socket->open(); !opened) return fail(opened.error());
  return socket;
}

}  // namespace

Result<std::unique_ptr<WebSocket>> WebSocket::connect(const WebSocketRequest& request,
                                                      const std::stop_token& stop) {
  // The library throws on a field of 64 KiB, and would do so on the connection's thread.
  const auto is_too_long = [](const HttpHeader& header) { return header.value.size() > 32'768; };
  // The host is checked too, because it is sent as the Host header.
  if (std::ranges::any_of(request.headers, is_too_long) ||
      is_too_long({"", request.address.host})) {
    return fail("A header of the handshake is too long");
  }
  try {
    // A TLS stream holds its own reference to the context.
    return request.address.is_secure ? open_over<TlsStream>(request, stop, verifying_context())
                                     : open_over<beast::tcp_stream>(request, stop);
  } catch (const boost::system::system_error& error) {
    return fail(error.code().message());
  }
}

}  // namespace orvi
