#include "buttons/links.h"

#include "net/http.h"

namespace orvi {

Result<> open_url_checked(Desktop& desktop, const std::string& url) {
  // The system would end the link there, and open another than the one that was checked.
  if (url.find('\0') != std::string::npos) return fail("The link holds a NUL character");
  const bool allowed = is_http_url(url) || url.starts_with("mailto:") || url.starts_with("tel:");
  if (!allowed) return fail("Blocked URL scheme");
  return desktop.open_url(url);
}

Result<> open_path_checked(Desktop& desktop, const std::string& path) {
  if (path.find('\0') != std::string::npos) return fail("The path holds a NUL character");
  return desktop.open_path(path);
}

}  // namespace orvi
