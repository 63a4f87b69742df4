#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "json/members.h"
#include "state/app.h"

namespace orvi {

struct RelayAck {
  std::string detail;
  bool ok = false;
  std::string request_id;
  std::string type = "ack";
};

/// Does all that one text frame from the relay server asks, rules included, and gives the answer.
/// The text may be any bytes; what is no event frame gets none.
[[nodiscard]] std::optional<RelayAck> handle_relay_frame(App& app, std::string_view text);

// clang-format off
template <> inline constexpr auto members<RelayAck> = record("RelayAck",
    member("detail", &RelayAck::detail),
    member("ok", &RelayAck::ok),
    member("requestId", &RelayAck::request_id),
    member("type", &RelayAck::type));
// clang-format on

}  // namespace orvi
