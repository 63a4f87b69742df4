#include "relay/status.h"

#include "base/text.h"
#include "json/write.h"
#include "state/events.h"

namespace orvi {
namespace {

RelayStatus status_of(const App& app, const RelayState& state) {
  return {
      .connected = state.connected,
      .connecting = state.connecting,
      .url = snapshot_app_data(app)->settings.relay_url,
      .last_error = state.last_error,
      .last_connect_at = state.last_connect_at,
  };
}

}  // namespace

RelayStatus snapshot_relay_status(App& app) {
  return status_of(app, app.state.relay.get());
}

bool set_relay_status(App& app, RelayPhase phase, const std::stop_token& stop,
                      const std::optional<std::string>& error) {
  return app.state.relay.with([&](RelayState& state) {
    if (stop.stop_requested()) return false;
    state.connected = phase == RelayPhase::connected;
    state.connecting = phase == RelayPhase::connecting;
    if (error) state.last_error = to_valid_utf8(*error);
    if (state.connected) {
      state.last_error.reset();
      state.last_connect_at = now_ms();
    }
    // Under the lock, so that the last status that the page hears is the one that holds.
    emit_app_event(app, ui_event::relay_status, to_compact(status_of(app, state)));
    return true;
  });
}

void forget_relay_error(App& app, std::string_view error) {
  app.state.relay.with([&](RelayState& state) {
    if (state.last_error != error) return;
    state.last_error.reset();
    emit_app_event(app, ui_event::relay_status, to_compact(status_of(app, state)));
  });
}

}  // namespace orvi
