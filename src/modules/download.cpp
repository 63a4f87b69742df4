#include "modules/download.h"

namespace orvi {

Result<std::string> download(HttpRequest request) {
  Result<> permitted;
  if (request.permit_host) {
    request.permit_host = [&permitted, permit = request.permit_host](std::string_view host) {
      return permitted = permit(host);
    };
  }
  Result<HttpResponse> response = send_http_request(request);
  if (!permitted) return fail(permitted.error());
  if (!response) return fail("Transport error: {}", response.error());
  if (response->status >= 400) return fail("HTTP {} from {}", response->status, request.url);
  return std::move(response->body);
}

}  // namespace orvi
