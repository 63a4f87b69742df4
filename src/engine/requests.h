#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/rule_event.h"
#include "engine/secret_mask.h"
#include "json/value.h"
#include "model/action.h"
#include "state/app.h"

namespace orvi {

/// What came of a request, whether or not a response arrived.
struct HttpResult {
  int status = 0;  ///< 0 without a response.
  bool ok = false;
  Json body;
  std::string url;
  std::optional<std::string> error;

  /// The form in which rules read it, as "response".
  [[nodiscard]] Json to_json() const;

  /// Why it failed, in a few words.
  [[nodiscard]] std::string reason() const { return error.value_or("Request failed"); }

  /// The reason, followed by the body when there is one.
  [[nodiscard]] std::string reason_with_body() const;

  /// The same, with the secrets taken out of the body and the error.
  [[nodiscard]] HttpResult masked(const SecretMask& mask) const;
};

/// Fills in the placeholders of the method, the URL, the header values and the body.
[[nodiscard]] HttpSpec render_http_spec(const RuleContext& context, const HttpSpec& spec);

/// Sends a rendered request and blocks for at most eight seconds.
[[nodiscard]] HttpResult perform_http_request(const HttpSpec& spec);

/// `perform_http_request`, with an entry in the activity log.
HttpResult send_logged_request(App& app, const HttpSpec& spec);

/// A response body as a value: null when blank, the document when it is JSON, else its start.
[[nodiscard]] Json parse_body_value(std::string_view text);

}  // namespace orvi
