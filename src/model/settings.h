#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "json/members.h"

namespace orvi {

inline constexpr std::string_view default_ai_base_url = "https://api.openai.com/v1";
inline constexpr std::string_view default_ai_model = "gpt-4o-mini";
inline constexpr std::string_view default_relay_channel = "alpha";

/// The user's settings. They are read unchecked; whoever uses one copes with a value out of range.
struct Settings {
  std::uint16_t webhook_port = 4321;
  bool always_on_top = true;
  std::string dock_edge = "right";
  std::string toggle_shortcut = "CommandOrControl+Shift+Space";
  double collapsed_thickness = 18.0;
  double collapsed_length = 230.0;
  std::string window_mode = "edge";
  std::optional<std::int32_t> free_x;
  std::optional<std::int32_t> free_y;
  std::optional<std::uint32_t> free_width;
  std::optional<std::uint32_t> free_height;
  std::string ai_base_url{default_ai_base_url};
  std::string ai_model{default_ai_model};
  std::string ai_api_key;  ///< A secret: plain in memory, sealed in files.
  bool relay_enabled = false;
  std::string relay_url;
  std::string relay_channel{default_relay_channel};
  std::string relay_token;  ///< A secret: plain in memory, sealed in files.
};

struct SecretSetting {
  std::string Settings::* field;
  std::string_view key;   ///< As the files and the page name it.
  std::string_view name;  ///< As the user is told of it.
};

inline constexpr std::array<SecretSetting, 2> secret_settings{{
    {&Settings::ai_api_key, "aiApiKey", "AI key"},
    {&Settings::relay_token, "relayToken", "relay token"},
}};

// clang-format off
template <> inline constexpr auto members<Settings> = record("Settings",
    member("webhookPort", &Settings::webhook_port),
    member("alwaysOnTop", &Settings::always_on_top),
    member("dockEdge", &Settings::dock_edge),
    member("toggleShortcut", &Settings::toggle_shortcut),
    member("collapsedThickness", &Settings::collapsed_thickness),
    member("collapsedLength", &Settings::collapsed_length),
    member("windowMode", &Settings::window_mode),
    member("freeX", &Settings::free_x),
    member("freeY", &Settings::free_y),
    member("freeWidth", &Settings::free_width),
    member("freeHeight", &Settings::free_height),
    member("aiBaseUrl", &Settings::ai_base_url),
    member("aiModel", &Settings::ai_model),
    member("aiApiKey", &Settings::ai_api_key),
    member("relayEnabled", &Settings::relay_enabled),
    member("relayUrl", &Settings::relay_url),
    member("relayChannel", &Settings::relay_channel),
    member("relayToken", &Settings::relay_token));
// clang-format on

}  // namespace orvi
