#pragma once

#include <mutex>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>

#include "base/workers.h"
#include "relay/timing.h"
#include "state/app.h"

namespace orvi {

inline constexpr std::string_view unopened_token_error =
    "The relay token was sealed on another machine or under another key — enter it again in "
    "Settings";

/// The WebSocket URL of a channel on the relay that `base_url` names.
[[nodiscard]] std::string relay_channel_url(std::string_view base_url, std::string_view channel);

/// Runs at most one relay client. Safe on any thread, and only the destructor ever waits: a stopped
/// worker finishes the frame in hand on its own, cut off from its connection and from the status.
class Relay {
 public:
  explicit Relay(App& app, const RelayTiming& timing = {}) : app_(app), timing_(timing) {}
  ~Relay();

  /// Replaces the running client. Nothing is checked here, what is wrong shows in the status, but
  /// a token that did not open here is never sent: the relay stays stopped and the status says why.
  void start_relay(std::string_view url, std::string_view channel, std::string_view token);

  void stop_relay();

  /// Stops, and starts again when the settings enable the relay and give a URL and a token.
  void restart_relay_from_settings();

 private:
  void stop_current(const std::optional<std::string>& error = {});

  App& app_;
  const RelayTiming timing_;
  std::mutex mutex_;
  std::stop_source current_;  ///< Stops the latest worker.
  Workers workers_;
};

}  // namespace orvi
