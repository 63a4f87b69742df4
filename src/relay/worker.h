#pragma once

#include <stop_token>
#include <string>

#include "relay/timing.h"
#include "state/app.h"

namespace orvi {

struct RelayTarget {
  std::string url;  ///< The channel's whole WebSocket URL.
  std::string token;
};

/// Connects, handles frames and reconnects until `stop` is set. The connection is this call's own,
/// so an acknowledgement can only go to the server that sent the frame.
void run_relay_loop(App& app, const RelayTarget& target, const RelayTiming& timing,
                    const std::stop_token& stop);

}  // namespace orvi
