/*
 * Posts with a 60-second limit; a failed request gives status 0, and an unparsable body becomes
 * null beside the real status.
 */
#include "support/webhook_client.h"

#include "json/read.h"
#include "net/http_client.h"

namespace orvi {

WebhookReply post(const std::string& url, const std::string& body, const HttpHeaders& headers) {
  const auto response = send_http_request({"POST", url, headers, body, std::chrono::seconds(60)});
  if (!response) return {};
  return {response->status, response->body.and_then(parse_json).value_or(nullptr)};
}

}  // namespace orvi
