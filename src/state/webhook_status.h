#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "json/members.h"

namespace orvi {

/// What came of the webhook server's start. It is set once, and holds until the program ends.
struct WebhookStatus {
  std::uint16_t port = 0;  ///< Where it listens, or where it failed to.
  bool listening = false;
  std::optional<std::string> error;  ///< Why it could not listen there.
};

// clang-format off
template <> inline constexpr auto members<WebhookStatus> = record("WebhookStatus",
    member("port", &WebhookStatus::port),
    member("listening", &WebhookStatus::listening),
    member("error", &WebhookStatus::error));
// clang-format on

}  // namespace orvi
