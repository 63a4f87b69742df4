/*
 * Wraps libcurl's URL handle. `parse` starts from an empty handle and `resolve` from a copy of
 * this one, and both pass their text through `with_text`, where it is checked, escaped and set.
 * The getters read the parts back from the handle.
 */
#include "net/url.h"

#include <algorithm>

#include "base/text.h"
#include "net/http.h"

namespace orvi {
namespace {

// A "%" stays as it is, so text that is already escaped is not escaped twice. A space becomes
// "%20", and "é" in UTF-8 becomes "%C3%A9".
std::string escape_unsendable(std::string_view text) {
  std::string escaped;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte >= 0x80 || contains(" \"<>", {&c, 1})) {
      escaped += fmt::format("%{:02X}", byte);
    } else {
      escaped += c;
    }
  }
  return escaped;
}

}  // namespace

Result<Url> Url::parse(std::string_view text) {
  return Url(curl_url()).with_text(text);
}

Result<Url> Url::resolve(std::string_view reference) const {
  return Url(curl_url_dup(handle())).with_text(reference);
}

Result<Url> Url::with_text(std::string_view text) && {
  if (std::ranges::any_of(text, is_control_byte)) {
    return fail("It holds a control character");
  }
  // On a handle that already holds a URL, libcurl resolves a relative text against it. The flag
  // also admits schemes that libcurl cannot fetch.
  const CURLUcode code = curl_url_set(handle(), CURLUPART_URL, escape_unsendable(text).c_str(),
                                      CURLU_NON_SUPPORT_SCHEME);
  if (code != CURLUE_OK) return fail(curl_url_strerror(code));
  return std::move(*this);
}

std::string Url::scheme() const {
  return part(CURLUPART_SCHEME);
}

std::string Url::host() const {
  return part(CURLUPART_HOST);
}

std::string Url::port() const {
  return part(CURLUPART_PORT);
}

std::string Url::target() const {
  const std::string query = part(CURLUPART_QUERY);
  return part(CURLUPART_PATH) + (query.empty() ? "" : "?") + query;
}

bool Url::has_origin_of(const Url& other) const {
  return scheme() == other.scheme() && equals_ignoring_ascii_case(host(), other.host()) &&
         part(CURLUPART_PORT, CURLU_DEFAULT_PORT) == other.part(CURLUPART_PORT, CURLU_DEFAULT_PORT);
}

std::string Url::part(CURLUPart which, unsigned flags) const {
  char* text = nullptr;
  // A part that the URL lacks is an error to libcurl, and an empty string here.
  if (curl_url_get(handle(), which, &text, flags) != CURLUE_OK) return {};
  const std::unique_ptr<char, void (*)(void*)> owner(text, curl_free);
  return text;
}

}  // namespace orvi
