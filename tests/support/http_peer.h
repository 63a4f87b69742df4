#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/guarded.h"
#include "base/workers.h"
#include "net/http_server.h"

namespace orvi {

/// A real HTTP server on a free loopback port that answers as the test says.
///
/// Each request is answered on a thread of its own, so a script may block without holding up other
/// requests. The destructor waits for the scripts under way.
class HttpPeer {
 public:
  using Script = std::function<HttpReply(const IncomingRequest&)>;

  explicit HttpPeer(Script script);

  /// Gives every request the same reply.
  explicit HttpPeer(const HttpReply& reply);

  [[nodiscard]] std::uint16_t port() const { return server_->port(); }
  [[nodiscard]] std::string url(std::string_view target = "/") const;

  /// The requests so far, oldest first, those still unanswered included.
  [[nodiscard]] std::vector<IncomingRequest> requests() const { return requests_.get(); }

 private:
  const Script script_;
  Guarded<std::vector<IncomingRequest>> requests_;
  Workers workers_;
  std::unique_ptr<HttpServer> server_;
};

}  // namespace orvi
