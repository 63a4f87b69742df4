#pragma once

#include <optional>
#include <stop_token>
#include <string>
#include <string_view>

#include "json/members.h"
#include "state/app.h"

namespace orvi {

struct RelayStatus {
  bool connected = false;
  bool connecting = false;
  std::string url;  ///< The stored setting, whatever the client was started with.
  std::optional<std::string> last_error;
  std::optional<Time> last_connect_at;
};

enum class RelayPhase { stopped, connecting, connected };

[[nodiscard]] RelayStatus snapshot_relay_status(App& app);

/// Enters the phase and tells the page. An error stays until a connection is made.
///
/// A worker passes its `stop` token. Once that is set nothing happens and the answer is false, so
/// whatever is reported after a stop request is never overwritten by the stopped worker.
bool set_relay_status(App& app, RelayPhase phase, const std::stop_token& stop = {},
                      const std::optional<std::string>& error = {});

/// Forgets the last error when it is that text, which no longer holds, and tells the page.
void forget_relay_error(App& app, std::string_view error);

// clang-format off
template <> inline constexpr auto members<RelayStatus> = record("RelayStatus",
    member("connected", &RelayStatus::connected),
    member("connecting", &RelayStatus::connecting),
    member("url", &RelayStatus::url),
    member("lastError", &RelayStatus::last_error),
    member("lastConnectAt", &RelayStatus::last_connect_at));
// clang-format on

}  // namespace orvi
