#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "base/interface.h"
#include "base/result.h"
#include "net/http.h"

namespace orvi {

/// A request exactly as it was sent: nothing is decoded or parsed.
struct IncomingRequest {
  std::string method;
  std::string target;
  HttpHeaders headers;
  std::string body;
};

struct HttpReply {
  int status = 200;
  HttpHeaders headers;
  std::string body;
};

/// Answers one request. Call it once, from any thread; after the server's end it does nothing.
using Respond = std::function<void(HttpReply)>;

struct HttpServerOptions {
  std::uint16_t port = 0;  ///< 0 takes any free port.
  std::size_t body_limit = std::size_t{10} * 1024 * 1024;
  std::chrono::milliseconds stall_timeout{30'000};

  /// Further clients wait their turn. Half of the descriptors that a process is usually allowed,
  /// so that a burst of clients leaves enough for saving what they bring.
  std::size_t connection_limit = 512;
};

/// An HTTP/1.1 server on 127.0.0.1, with a thread of its own that reads all connections at once,
/// so a client that stalls holds up nobody. It answers 400 and 413 by itself, and hands on only
/// whole requests. The destructor closes every connection and waits for the thread.
class HttpServer : public Interface {
 public:
  /// Runs on the server's thread, in the order in which requests became whole; must not block.
  using Handler = std::function<void(IncomingRequest, Respond)>;

  /// The error is the system's reason why the port could not be bound.
  static Result<std::unique_ptr<HttpServer>> start(const HttpServerOptions& options,
                                                   Handler handler);

  [[nodiscard]] virtual std::uint16_t port() const = 0;
};

}  // namespace orvi
