#include "relay/worker.h"

#include <condition_variable>
#include <mutex>

#include "base/text.h"
#include "engine/secret_mask.h"
#include "json/write.h"
#include "net/websocket.h"
#include "platform/this_process.h"
#include "relay/frames.h"
#include "relay/status.h"
#include "state/activity.h"

namespace orvi {
namespace {

void log_relay_activity(App& app, bool ok, std::string_view title, std::string_view detail) {
  log_activity(app, "relay", ok, title, detail);
}

Result<std::unique_ptr<WebSocket>> connect_to_relay(const RelayTarget& target,
                                                    const RelayTiming& timing,
                                                    const std::stop_token& stop) {
  const Result<WebSocketAddress> address = parse_websocket_url(target.url);
  if (!address) return fail("Invalid relay URL: {}", address.error());

  WebSocketRequest request{
      .address = *address,
      .timeout = timing.connect_timeout,
      .answer_time = timing.answer_time,
      .silence_limit = timing.silence_limit,
  };
  if (const std::string_view token = trim(target.token); !token.empty()) {
    if (!is_header_value(token)) return fail("Token contains invalid characters");
    request.headers.push_back({"Authorization", fmt::format("Bearer {}", token)});
  }
  return WebSocket::connect(request, stop);
}

void serve_until_closed(App& app, WebSocket& socket, const RelayTiming& timing) {
  using Clock = std::chrono::steady_clock;
  Clock::time_point next_ping = Clock::now() + timing.ping_interval;
  while (const auto message = socket.receive(next_ping)) {
    if (const auto ack = *message ? handle_relay_frame(app, **message) : std::nullopt) {
      socket.send(to_compact(*ack));
    }
    if (*message) release_free_memory();  // A frame may have been megabytes of JSON.
    if (Clock::now() >= next_ping) {
      socket.send(R"({"type":"ping"})");
      next_ping = Clock::now() + timing.ping_interval;
    }
  }
}

/// One attempt, and the connection that it gives, to its end. Tells whether it gave one.
bool run_connection(App& app, const RelayTarget& target, const RelayTiming& timing,
                    const std::stop_token& stop) {
  const auto socket = connect_to_relay(target, timing, stop);
  if (!socket) {
    if (set_relay_status(app, RelayPhase::connecting, stop, socket.error())) {
      log_relay_activity(app, false, "Relay connection failed", socket.error());
    }
    return false;
  }
  if (set_relay_status(app, RelayPhase::connected, stop)) {
    log_relay_activity(app, true, "Relay connected", url_password_mask(target.url)(target.url));
    serve_until_closed(app, **socket, timing);
  }
  if (set_relay_status(app, RelayPhase::connecting, stop)) {
    log_relay_activity(app, false, "Relay disconnected", "reconnecting…");
  }
  return true;
}

void sleep_unless_stopped(std::chrono::milliseconds time, const std::stop_token& stop) {
  std::mutex mutex;
  std::unique_lock lock(mutex);
  std::condition_variable_any().wait_for(lock, stop, time, [] { return false; });
}

}  // namespace

void run_relay_loop(App& app, const RelayTarget& target, const RelayTiming& timing,
                    const std::stop_token& stop) {
  Backoff backoff(timing);
  while (set_relay_status(app, RelayPhase::connecting, stop)) {
    if (run_connection(app, target, timing, stop)) backoff.reset();
    sleep_unless_stopped(backoff.next_wait(now_ms()), stop);
  }
}

}  // namespace orvi
