#include "buttons/links.h"

#include "net/http.h"

namespace orvi {

Result<> open_url_checked(Desktop& desktop, const std::string& url) {
  const bool allowed = is_http_url(url) || url.starts_with("mailto:") || url.starts_with("tel:");
  if (!allowed) return fail("Blocked URL scheme");
  return desktop.open_url(url);
}

}  // namespace orvi
