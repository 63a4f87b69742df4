#pragma once

#include <string>

#include "base/result.h"
#include "net/http_client.h"

namespace orvi {

/// The body of the response. A status of 400 or more is an error, which quotes the URL; a refusal
/// by `request.permit_host` is passed on as it is.
Result<std::string> download(HttpRequest request);

}  // namespace orvi
