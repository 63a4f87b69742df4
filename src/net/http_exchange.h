#pragma once

#include <optional>
#include <string>

#include "net/http_client.h"
#include "net/url.h"

namespace orvi {

struct HttpExchange {
  HttpResponse response;
  std::optional<std::string> location;
};

/// One request to `url` and its response, through libcurl. The request is taken as checked: its
/// own `url` and `permit_host` are not looked at, and no redirect is followed.
Result<HttpExchange> exchange_http(const Url& url, const HttpRequest& request);

}  // namespace orvi
