#pragma once

#include <string>

#include "json/value.h"
#include "net/http.h"

namespace orvi {

struct WebhookReply {
  int status = 0;  ///< 0 when no answer came.
  Json body;
};

/// One POST over a real socket.
WebhookReply post(const std::string& url, const std::string& body = "",
                  const HttpHeaders& headers = {});

}  // namespace orvi
