#include "net/http_server.h"

#include <boost/beast/http.hpp>
#include <cerrno>
#include <iterator>
#include <optional>
#include <thread>
#include <vector>

#include "base/text.h"
#include "net/asio.h"
#include "platform/sockets.h"

namespace orvi {
namespace {

namespace http = beast::http;

constexpr std::chrono::milliseconds accept_retry_delay{50};

// Bounds a request's head, and also a chunk's head and the trailers, which the parser does not.
// It stays below 64 KiB because a longer field makes the parser throw.
constexpr std::size_t unparsed_limit = std::size_t{60} * 1024;

/// A text body that grows with the bytes that come. The declared length is not reserved ahead, so
/// a head that promises much costs nothing until the body is sent.
struct GrowingBody : http::string_body {
  class reader {  // NOLINT(readability-identifier-naming): the name that the parser looks for
   public:
    template <bool is_request, class Fields>
    reader(http::header<is_request, Fields>& /*head*/, value_type& body) : body_(body) {}

    void init(const boost::optional<std::uint64_t>& /*length*/, ErrorCode& error) { error = {}; }

    template <class Buffers>
    std::size_t put(const Buffers& buffers, ErrorCode& error) {
      error = {};
      const std::size_t size = body_.size();
      for (const auto buffer : beast::buffers_range_ref(buffers)) {
        body_.append(static_cast<const char*>(buffer.data()), buffer.size());
      }
      return body_.size() - size;
    }

    void finish(ErrorCode& error) { error = {}; }

   private:
    value_type& body_;
  };
};

/// Only "chunked" is a coding that the parser undoes. It takes a request with any other for one
/// without a body, so such a request is refused instead.
bool has_unknown_coding(const http::request_parser<GrowingBody>& parser) {
  const auto& head = parser.get();
  const auto codings = head.equal_range(http::field::transfer_encoding);
  if (codings.first == codings.second) return false;
  const bool is_single = std::next(codings.first) == codings.second;
  return !is_single || !beast::iequals(trim(codings.first->value()), "chunked");
}

class Connection;

/// What all connections of one server share.
struct Site {
  [[nodiscard]] std::size_t count_connections() {
    std::erase_if(connections, [](const auto& connection) { return connection.expired(); });
    return connections.size();
  }

  HttpServerOptions options;
  HttpServer::Handler handler;
  std::weak_ptr<asio::io_context> loop;
  std::vector<std::weak_ptr<Connection>> connections;
};

/// One client. It lives on the server's thread for as long as an operation of its own is pending.
class Connection : public std::enable_shared_from_this<Connection> {
 public:
  Connection(Site& site, Tcp::socket socket)
      : site_(site), stream_(std::move(socket)), awaiting_reply_(stream_.get_executor()) {
    buffer_.reserve(unparsed_limit);
  }

  /// The time-out is for the whole request, so that a client that sends a byte now and then
  /// cannot hold its place for ever.
  void read_request() {
    parser_.emplace();
    parser_->header_limit(unparsed_limit);
    parser_->body_limit(site_.options.body_limit);
    request_.reset();
    stream_.expires_after(site_.options.stall_timeout);
    read_piece();
  }

 private:
  /// A completion handler that goes on with `step`, or lets the connection end on an error.
  auto then(void (Connection::*step)()) {
    return [self = shared_from_this(), step](ErrorCode error, std::size_t /*bytes*/) {
      if (!error) (*self.*step)();
    };
  }

  void read_piece() {
    http::async_read_some(stream_, buffer_, *parser_,
                          [self = shared_from_this()](ErrorCode error, std::size_t /*bytes*/) {
                            self->on_piece(error);
                          });
  }

  void on_piece(ErrorCode error) {
    if (error) return on_read_error(error);
    const bool is_head = !request_;
    if (is_head && has_unknown_coding(*parser_)) {
      return send({.status = 400}, /*keep_alive=*/false);
    }
    if (is_head) take_head();
    if (parser_->is_done()) return hand_on();
    if (is_head && beast::iequals(parser_->get()[http::field::expect], "100-continue")) {
      constexpr std::string_view go_on = "HTTP/1.1 100 Continue\r\n\r\n";
      return asio::async_write(stream_, asio::buffer(go_on), then(&Connection::read_piece));
    }
    read_piece();
  }

  void on_read_error(ErrorCode error) {
    const bool is_malformed =
        error != http::error::end_of_stream &&
        error.category() == make_error_code(http::error::bad_method).category();
    if (!is_malformed) return;
    send({.status = error == http::error::body_limit ? 413 : 400}, /*keep_alive=*/false);
  }

  // Before the body is read, so that trailers cannot pose as headers.
  void take_head() {
    const auto& head = parser_->get();
    request_ = IncomingRequest{.method = head.method_string(), .target = head.target()};
    for (const auto& field : head) {
      request_->headers.push_back({field.name_string(), field.value()});
    }
  }

  void hand_on() {
    // Keeps the connection alive however long the handler takes, while `Respond` owns nothing and
    // so may outlive the server.
    awaiting_reply_.expires_at(asio::steady_timer::time_point::max());
    awaiting_reply_.async_wait([self = shared_from_this()](ErrorCode /*cancelled*/) {});

    request_->body = std::move(parser_->get().body());
    site_.handler(std::move(*request_), responder());
  }

  Respond responder() {
    return [loop = site_.loop, weak = weak_from_this()](HttpReply reply) {
      post_if_alive(loop, [weak, reply = std::move(reply)]() mutable {
        if (const auto self = weak.lock()) self->on_reply(std::move(reply));
      });
    };
  }

  void on_reply(HttpReply reply) {
    awaiting_reply_.cancel();
    // Idle connections get half of the places at most, so that they cannot shut others out.
    const bool is_crowded = site_.count_connections() > site_.options.connection_limit / 2;
    send(std::move(reply), parser_->keep_alive() && !is_crowded);
  }

  void send(HttpReply reply, bool keep_alive) {
    response_ = {};
    response_.result(reply.status);
    if (parser_->is_header_done()) response_.version(parser_->get().version());
    for (const auto& [name, value] : reply.headers) response_.insert(name, value);
    response_.keep_alive(keep_alive);
    if (reply.status != 204 && reply.status != 304) {
      response_.content_length(reply.body.size());
      if (parser_->get().method() != http::verb::head) response_.body() = std::move(reply.body);
    }
    stream_.expires_after(site_.options.stall_timeout);
    http::async_write(stream_, response_,
                      then(keep_alive ? &Connection::read_request : &Connection::close));
  }

  // Closing with unread input resets the connection, and a client that is still sending would
  // lose the reply. So the rest is read and thrown away, for one time-out at most.
  void close() {
    ErrorCode ignored;
    ignored = stream_.socket().shutdown(Tcp::socket::shutdown_send, ignored);
    stream_.expires_after(site_.options.stall_timeout);
    buffer_.clear();
    discard_input();
  }

  void discard_input() {
    stream_.async_read_some(buffer_.prepare(unparsed_limit), then(&Connection::discard_input));
  }

  Site& site_;
  beast::tcp_stream stream_;
  asio::steady_timer awaiting_reply_;
  beast::flat_buffer buffer_{unparsed_limit};
  std::optional<http::request_parser<GrowingBody>> parser_;
  std::optional<IncomingRequest> request_;  ///< From the moment its head is read.
  http::response<http::string_body> response_;
};

class LoopbackServer final : public HttpServer {
 public:
  /// Throws a system error when the port cannot be bound.
  LoopbackServer(const HttpServerOptions& options, Handler handler)
      : site_{options, std::move(handler), loop_} {
    listen();
    await_client();
    thread_ = std::thread([this] { loop_->run(); });
  }

  ~LoopbackServer() override {
    loop_->stop();
    thread_.join();
  }

  [[nodiscard]] std::uint16_t port() const override { return port_; }

 private:
  void listen() {
    if (const ErrorCode error = open_privately(acceptor_, Tcp::v4())) {
      throw boost::system::system_error(error);
    }
    acceptor_.set_option(Tcp::acceptor::reuse_address(true));
    acceptor_.bind({asio::ip::address_v4::loopback(), site_.options.port});
    acceptor_.listen(Tcp::acceptor::max_listen_connections);
    acceptor_.non_blocking(true);
    port_ = acceptor_.local_endpoint().port();
  }

  void await_client() {
    acceptor_.async_wait(Tcp::acceptor::wait_read, [this](ErrorCode /*error*/) { accept_all(); });
  }

  void accept_all() {
    while (site_.count_connections() < site_.options.connection_limit) {
      const int socket = accept_private_socket(acceptor_.native_handle());
      if (socket < 0 && errno == EAGAIN) return await_client();
      if (socket < 0) break;
      serve(socket);
    }
    // Full, or most likely out of descriptors: the client waits in the backlog until there is room.
    accept_retry_.expires_after(accept_retry_delay);
    accept_retry_.async_wait([this](ErrorCode /*error*/) { accept_all(); });
  }

  void serve(int descriptor) {
    Tcp::socket socket(*loop_, Tcp::v4(), descriptor);
    send_without_delay(socket);
    const auto connection = std::make_shared<Connection>(site_, std::move(socket));
    site_.connections.push_back(connection);
    connection->read_request();
  }

  const std::shared_ptr<asio::io_context> loop_ = std::make_shared<asio::io_context>(1);
  Site site_;
  Tcp::acceptor acceptor_{*loop_};
  asio::steady_timer accept_retry_{*loop_};
  std::uint16_t port_ = 0;
  std::thread thread_;
};

}  // namespace

Result<std::unique_ptr<HttpServer>> HttpServer::start(const HttpServerOptions& options,
                                                      Handler handler) {
  try {
    return std::make_unique<LoopbackServer>(options, std::move(handler));
  } catch (const boost::system::system_error& error) {
    return fail(error.code().message());
  }
}

}  // namespace orvi
