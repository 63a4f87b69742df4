#include "commands/settings.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <tuple>
#include <utility>

#include "base/text.h"
#include "shell/geometry.h"
#include "store/data_file.h"

namespace orvi {
namespace {

constexpr auto window_modes = std::to_array<std::string_view>({"edge", "free"});

std::optional<std::string> address_setting(const Json& patch, std::string_view key) {
  const auto text = trimmed_member(patch, key);
  return text ? std::optional<std::string>(trim_trailing(*text, '/')) : std::nullopt;
}

std::optional<std::string> unless_empty_setting(std::optional<std::string> text) {
  return text == "" ? std::nullopt : std::move(text);
}

void patch_strip_side(double& side, std::optional<double> wanted, const Limits& limits) {
  constexpr double least_change = 0.000001;
  if (!wanted) return;
  const double value = std::clamp(*wanted, limits.least, limits.most);
  if (std::abs(value - side) > least_change) side = value;
}

void apply_settings_patch(Settings& settings, const Json& patch) {
  const std::int64_t port = integer_member(patch, "webhookPort").value_or(0);
  if (port != 0 && std::in_range<std::uint16_t>(port)) {
    settings.webhook_port = static_cast<std::uint16_t>(port);
  }

  assign_if(settings.always_on_top, bool_member(patch, "alwaysOnTop"));
  assign_if(settings.window_mode, choice_member(patch, "windowMode", window_modes));
  patch_strip_side(settings.collapsed_thickness, number_member(patch, "collapsedThickness"),
                   strip_thickness);
  patch_strip_side(settings.collapsed_length, number_member(patch, "collapsedLength"),
                   strip_length);

  assign_if(settings.relay_enabled, bool_member(patch, "relayEnabled"));
  assign_if(settings.relay_url, address_setting(patch, "relayUrl"));
  assign_if(settings.relay_token, trimmed_member(patch, "relayToken"));
  if (const auto channel = trimmed_member(patch, "relayChannel")) {
    settings.relay_channel = unless_blank(*channel, default_relay_channel);
  }

  assign_if(settings.ai_base_url, unless_empty_setting(address_setting(patch, "aiBaseUrl")));
  assign_if(settings.ai_model, unless_empty_setting(trimmed_member(patch, "aiModel")));
  assign_if(settings.ai_api_key, trimmed_member(patch, "aiApiKey"));
}

auto relay_part(const Settings& settings) {
  return std::tie(settings.relay_enabled, settings.relay_url, settings.relay_channel,
                  settings.relay_token);
}

}  // namespace

Result<Snapshot> set_shortcut(GlobalShortcut& global_shortcut, const std::string& shortcut) {
  return global_shortcut.change(std::string(trim(shortcut)));
}

ShortcutStatus shortcut_status(App& app, GlobalShortcut& global_shortcut) {
  ShortcutStatus status{.shortcut = snapshot_app_data(app)->settings.toggle_shortcut,
                        .error = app.state.shortcut_error.get()};
  const bool blank = is_blank(status.shortcut);
  if (!status.error && !blank && !global_shortcut.is_registered(status.shortcut)) {
    status.error = "restored from a backup, and not in force until it is saved";
  }
  status.registered = !status.error && !blank;
  return status;
}

WebhookStatus webhook_status(App& app) {
  return app.state.webhook.get();
}

Result<Snapshot> set_settings(App& app, Panel& panel, Relay& relay, const Json& patch) {
  Settings previous;
  Result<Snapshot> saved = change_data(app, [&](AppData& data) {
    previous = data.settings;
    apply_settings_patch(data.settings, patch);
    return check_new_secrets(previous, data.settings, app.secrets);
  });
  if (!saved) return saved;

  panel.follow_settings(previous);
  if (relay_part((*saved)->settings) != relay_part(previous)) relay.restart_relay_from_settings();
  return saved;
}

}  // namespace orvi
