#pragma once

#include <optional>
#include <string>

#include "json/members.h"
#include "json/value.h"
#include "relay/relay.h"
#include "shell/global_shortcut.h"
#include "shell/panel.h"
#include "state/app.h"

namespace orvi {

struct ShortcutStatus {
  std::string shortcut;
  bool registered = false;
  std::optional<std::string> error;
};

// clang-format off
template <> inline constexpr auto members<ShortcutStatus> = record("ShortcutStatus",
    member("shortcut", &ShortcutStatus::shortcut),
    member("registered", &ShortcutStatus::registered),
    member("error", &ShortcutStatus::error));
// clang-format on

Result<Snapshot> set_shortcut(GlobalShortcut& global_shortcut, const std::string& shortcut);
ShortcutStatus shortcut_status(App& app, GlobalShortcut& global_shortcut);

/// Whether the webhook API is served, and where: the page shows no endpoint as served otherwise.
WebhookStatus webhook_status(App& app);

/// Takes the members of `patch` that are acceptable and skips the others.
Result<Snapshot> set_settings(App& app, Panel& panel, Relay& relay, const Json& patch);

}  // namespace orvi
