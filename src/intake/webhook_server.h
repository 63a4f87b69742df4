#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "base/serial_queue.h"
#include "net/http_server.h"
#include "state/app.h"

namespace orvi {

/// The webhook API on the loopback address.
///
/// Requests that change data are handled one at a time, in the order they arrived. The others are
/// answered at once, so a rule can call the demo route while its own request is still under way.
class WebhookServer {
 public:
  explicit WebhookServer(App& app) : app_(app) {}
  WebhookServer(const WebhookServer&) = delete;
  WebhookServer& operator=(const WebhookServer&) = delete;

  /// Finishes the request under way; those still waiting are closed unanswered.
  ~WebhookServer();

  /// Listens on the port of the settings. When that fails it says so, and the program goes on
  /// without the API. Either way `AppState::webhook` keeps what came of it, for the page.
  void start();

  /// Nothing while it is not listening.
  [[nodiscard]] std::optional<std::uint16_t> port() const;

 private:
  void accept(IncomingRequest request, Respond respond);

  /// Answers, then gives back what the request took, which may have been a large parse.
  void answer(IncomingRequest request, const Respond& respond);

  App& app_;
  SerialQueue changes_;
  std::unique_ptr<HttpServer> server_;
};

}  // namespace orvi
