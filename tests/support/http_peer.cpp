/*
 * Notes each request as it arrives, then has a worker run the script and send its reply.
 */
#include "support/http_peer.h"

#include "support/checks.h"

namespace orvi {

HttpPeer::HttpPeer(Script script) : script_(std::move(script)) {
  server_ = must(HttpServer::start({}, [this](IncomingRequest request, Respond respond) {
    // Noted before the worker starts, so a running script already finds its own request in
    // requests().
    requests_.with([&](auto& requests) { requests.push_back(request); });
    workers_.start([this, request = std::move(request), respond = std::move(respond)] {
      respond(script_(request));
    });
  }));
}

HttpPeer::HttpPeer(const HttpReply& reply)
    : HttpPeer([reply](const IncomingRequest& /*request*/) { return reply; }) {}

std::string HttpPeer::url(std::string_view target) const {
  return fmt::format("http://127.0.0.1:{}{}", port(), target);
}

}  // namespace orvi
