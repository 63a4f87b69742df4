/*
 * Runs the local webhook server and publishes its state to the app. Requests that change data are
 * posted to `changes_`, while the others are answered at once, so a health check need not wait
 * behind a long run of rules. Both ways end in `answer`.
 */
#include "intake/webhook_server.h"

#include <functional>

#include "base/diagnostics.h"
#include "intake/webhook_routes.h"
#include "platform/this_process.h"

namespace orvi {

WebhookServer::~WebhookServer() {
  // Posted work holds `this`, so the queue is stopped before the members go.
  changes_.stop();
}

void WebhookServer::start() {
  const std::uint16_t wanted = snapshot_app_data(app_)->settings.webhook_port;
  auto server = HttpServer::start({.port = wanted}, std::bind_front(&WebhookServer::accept, this));
  if (!server) {
    report(fmt::format("webhook server failed to bind 127.0.0.1:{}: {}", wanted, server.error()));
    // A failed start leaves `server_` empty, so `port` gives nothing, and the error goes into the
    // app's state.
    app_.state.webhook.set({.port = wanted, .error = server.error()});
    return;
  }
  server_ = std::move(*server);
  app_.state.webhook.set({.port = server_->port(), .listening = true});
  print_line(stdout, fmt::format("[orvi] webhook server listening on http://127.0.0.1:{}",
                                 server_->port()));
}

std::optional<std::uint16_t> WebhookServer::port() const {
  if (!server_) return std::nullopt;
  return server_->port();
}

void WebhookServer::accept(IncomingRequest request, Respond respond) {
  if (!changes_data(request)) return answer(std::move(request), respond);
  changes_.post([this, request = std::move(request), respond = std::move(respond)]() mutable {
    answer(std::move(request), respond);
  });
}

void WebhookServer::answer(IncomingRequest request, const Respond& respond) {
  respond(answer_webhook_request(app_, request));
  // Dropped before the release, so that the memory of a large body is already free by then.
  request = {};
  release_free_memory();
}

}  // namespace orvi
