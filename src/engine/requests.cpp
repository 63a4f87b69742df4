#include "engine/requests.h"

#include "base/text.h"
#include "engine/templates.h"
#include "json/read.h"
#include "json/write.h"
#include "net/http_client.h"
#include "state/activity.h"

namespace orvi {
namespace {

constexpr std::size_t text_body_limit = 4'000;

std::string method_of(const HttpSpec& spec) {
  return unless_blank(to_upper(trim(spec.method)), "POST");
}

HttpRequest to_request(const HttpSpec& spec) {
  HttpRequest request{.method = method_of(spec), .url = std::string(trim(spec.url))};
  for (const auto& [name, value] : spec.headers) {
    request.headers.push_back({name, value_to_text(value)});
  }
  const bool takes_body = request.method != "GET" && request.method != "HEAD";
  if (!takes_body || !spec.body || spec.body->is_null()) return request;
  if (spec.body->is_string()) {
    request.body = spec.body->get<std::string>();
  } else {
    request.set_json_body(to_compact(*spec.body));
  }
  return request;
}

Result<HttpResponse> send_checked(const HttpRequest& request) {
  if (request.url.empty()) return fail("Missing URL");
  if (!is_http_url(request.url)) return fail(std::string(only_http_allowed));
  return send_http_request(request);
}

/// Host and path only: a query often carries a key.
std::string_view url_for_log(std::string_view url) {
  return split_once(split_once(url, "://").second.value_or(url), "?").first;
}

void log_http_result(App& app, const HttpSpec& spec, const HttpResult& result) {
  const SecretMask mask = url_password_mask(spec.url);
  log_activity(
      app, "http", result.ok,
      mask(fmt::format("HTTP {} · {} {}", result.status, method_of(spec), url_for_log(spec.url))),
      truncate_text(mask(result.ok ? value_to_text(result.body) : result.reason_with_body())));
}

}  // namespace

Json HttpResult::to_json() const {
  return {{"body", body}, {"error", to_value(error)}, {"ok", ok}, {"status", status}, {"url", url}};
}

std::string HttpResult::reason_with_body() const {
  return body.is_null() ? reason() : reason() + " · " + value_to_text(body);
}

HttpResult HttpResult::masked(const SecretMask& mask) const {
  HttpResult result = *this;
  result.body = mask.in_value(body);
  if (error) result.error = mask(*error);
  return result;
}

HttpSpec render_http_spec(const RuleContext& context, const HttpSpec& spec) {
  HttpSpec rendered{render_template(context, spec.method), render_template(context, spec.url)};
  for (const auto& [name, value] : spec.headers) {
    rendered.headers[name] = render_template(context, value_to_text(value));
  }
  if (spec.body) rendered.body = render_value(context, *spec.body);
  return rendered;
}

HttpResult perform_http_request(const HttpSpec& spec) {
  const HttpRequest request = to_request(spec);
  const Result<HttpResponse> response = send_checked(request);
  if (!response) return {.url = request.url, .error = response.error()};

  HttpResult result{
      .status = response->status,
      .ok = response->is_ok(),
      .body = parse_body_value(to_valid_utf8(response->body.value_or(""))),
      .url = request.url,
  };
  if (result.status >= 400) result.error = fmt::format("HTTP {}", result.status);
  return result;
}

HttpResult send_logged_request(App& app, const HttpSpec& spec) {
  HttpResult result = perform_http_request(spec);
  log_http_result(app, spec, result);
  return result;
}

Json parse_body_value(std::string_view text) {
  text = trim(text);
  if (text.empty()) return nullptr;
  return parse_json(text).value_or(take_chars(text, text_body_limit));
}

}  // namespace orvi
