#pragma once

#include <optional>
#include <string_view>

#include "net/http_server.h"
#include "state/app.h"

namespace orvi {

/// Does the request go to a route that changes data, and so can take long?
[[nodiscard]] bool changes_data(const IncomingRequest& request);

/// Handles a request to its end, the rules that it raises included.
[[nodiscard]] HttpReply answer_webhook_request(App& app, const IncomingRequest& request);

/// The value of the first query parameter of that name, undecoded.
[[nodiscard]] std::optional<std::string_view> query_param(std::string_view target,
                                                          std::string_view name);

}  // namespace orvi
