#include "engine/ai_service.h"

#include <algorithm>
#include <array>
#include <set>

#include "base/text.h"
#include "engine/requests.h"
#include "engine/secret_mask.h"
#include "engine/templates.h"
#include "json/read.h"
#include "net/http_client.h"

namespace orvi {
namespace {

constexpr std::string_view chat_path = "/chat/completions";
constexpr std::array loopback_prefixes = {"http://127.0.0.1", "http://localhost", "http://[::1]"};
constexpr std::string_view code_fence = "```";
constexpr std::chrono::seconds model_list_timeout{10};

std::string chat_endpoint(std::string_view base_url) {
  std::string url = unless_blank(trim_trailing(trim(base_url), '/'), default_ai_base_url);
  if (!url.ends_with(chat_path)) url += chat_path;
  return url;
}

HttpSpec chat_request(const AiService& service, std::string_view system, std::string_view prompt) {
  const auto message = [](std::string_view role, std::string_view content) {
    return Json{{"role", role}, {"content", content}};
  };
  HttpSpec spec{.url = service.endpoint};
  if (!service.key.empty()) spec.headers["Authorization"] = "Bearer " + service.key;
  spec.body = Json{
      {"messages", Json::array({message("system", system), message("user", prompt)})},
      {"model", service.model},
      {"response_format", {{"type", "json_object"}}},
      {"temperature", 0},
  };
  return spec;
}

std::string join_text_parts(const Json& parts) {
  std::string text;
  for (const Json& part : parts) {
    text += part.is_string() ? part.get<std::string>() : text_member(part, "text").value_or("");
  }
  return text;
}

std::string reply_text(const Json& body) {
  const Json* choices = find_member(body, "choices");
  if (!choices || !choices->is_array()) return "";
  const Json* content = lookup_path(*choices, "0.message.content");
  if (content && content->is_array()) return join_text_parts(*content);
  return content && content->is_string() ? content->get<std::string>() : "";
}

std::string_view without_code_fence(std::string_view text) {
  text = trim(text);
  if (!text.starts_with(code_fence)) return text;
  text.remove_prefix(code_fence.size());
  if (text.starts_with("json") || text.starts_with("JSON")) text.remove_prefix(4);
  text = trim(text);
  while (text.ends_with(code_fence)) text.remove_suffix(code_fence.size());
  return trim(text);
}

std::string_view outermost_braces(std::string_view text) {
  const std::size_t first = text.find('{');
  const std::size_t last = text.rfind('}');
  if (last == std::string_view::npos || first > last) return "";
  return text.substr(first, last - first + 1);
}

/// Models like to wrap their JSON in a code fence or in prose, however they are told not to.
Decision read_decision(const std::string& reply) {
  const std::string_view cleaned = without_code_fence(reply);
  for (const std::string_view candidate : {cleaned, outermost_braces(cleaned)}) {
    if (Result<Json> decision = parse_json(candidate)) return std::move(*decision);
  }
  const std::string error = reply.empty()
                                ? "The model did not return JSON"
                                : "Could not parse model reply as JSON: " + truncate_text(reply);
  return tl::unexpected(Json{{"ok", false}, {"error", error}, {"raw", reply}});
}

Result<std::vector<std::string>> collect_model_ids(const Json& answer) {
  const Json* entries = find_member(answer, "data");
  if (!entries || !entries->is_array()) return fail("Response has no 'data' array");
  std::set<std::string> ids;
  for (const Json& entry : *entries) {
    if (std::optional id = text_member(entry, "id")) ids.insert(std::move(*id));
  }
  return std::vector(ids.begin(), ids.end());
}

}  // namespace

AiService::AiService(const Settings& settings)
    : endpoint(chat_endpoint(settings.ai_base_url)),
      model(unless_blank(trim(settings.ai_model), default_ai_model)),
      key(trim(settings.ai_api_key)) {}

bool AiService::lacks_key() const {
  return key.empty() && std::ranges::none_of(loopback_prefixes, [&](std::string_view prefix) {
           return endpoint.starts_with(prefix);
         });
}

Decision ask_for_decision(const AiService& service, std::string_view system,
                          std::string_view prompt) {
  // A service may quote the key back, in an error above all.
  SecretMask mask;
  mask.add(service.key);
  const HttpResult result =
      perform_http_request(chat_request(service, system, prompt)).masked(mask);
  if (result.ok) return read_decision(reply_text(result.body));
  const std::string error =
      result.body.is_null() ? result.reason() : truncate_text(result.reason_with_body());
  return tl::unexpected(Json{{"ok", false}, {"error", error}, {"status", result.status}});
}

Result<std::vector<std::string>> list_ai_models(std::string_view base_url, std::string_view key) {
  if (base_url.empty()) return fail(R"(Base URL is required (received: ""))");
  if (!is_http_url(base_url)) return fail(std::string(only_http_allowed));
  const std::string url = fmt::format("{}{}models", base_url, base_url.ends_with('/') ? "" : "/");

  HttpRequest request{.url = url, .timeout = model_list_timeout};
  if (!key.empty()) request.headers.push_back({"Authorization", fmt::format("Bearer {}", key)});
  const Result<HttpResponse> response = send_http_request(request);
  if (!response) return fail("Transport error fetching models from {}: {}", url, response.error());
  if (!response->is_ok()) return fail("HTTP {} fetching models from {}", response->status, url);
  return parse_json(to_valid_utf8(response->body.value_or("")))
      .map_error(prefix_with("Failed to parse models response: "))
      .and_then(collect_model_ids);
}

}  // namespace orvi
