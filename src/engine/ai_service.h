#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/result.h"
#include "json/value.h"
#include "model/settings.h"

// The client of a chat-completions service. The key travels in the Authorization header only.

namespace orvi {

inline constexpr std::string_view unopened_key_error =
    "The API key was sealed on another machine or under another key — enter it again in Settings "
    "→ AI decisions";

/// The AI settings, tidied and with their defaults filled in.
struct AiService {
  explicit AiService(const Settings& settings);

  /// Only a service on this machine may be asked without a key.
  [[nodiscard]] bool lacks_key() const;

  std::string endpoint;
  std::string model;
  std::string key;
};

/// The JSON value that the model decided on, or an object of "ok" (false), "error" and either
/// "status" (the request failed) or "raw" (the reply was not JSON).
using Decision = tl::expected<Json, Json>;

/// Blocks for at most eight seconds.
[[nodiscard]] Decision ask_for_decision(const AiService& service, std::string_view system,
                                        std::string_view prompt);

/// The ids of the models on offer, sorted and without repeats. Blocks for at most ten seconds.
Result<std::vector<std::string>> list_ai_models(std::string_view base_url, std::string_view key);

}  // namespace orvi
