#include "modules/declarative.h"

#include "engine/templates.h"
#include "json/read.h"
#include "json/write.h"
#include "modules/download.h"
#include "modules/network_permission.h"

namespace orvi {
namespace {

constexpr std::chrono::seconds fetch_timeout{15};

HttpRequest render_request(const FetchSpec& fetch, const Json& context) {
  const std::string method = to_upper(fetch.method);
  HttpRequest request{
      .method = method == "POST" || method == "PUT" ? method : "GET",
      .url = render_template(context, fetch.url),
      .timeout = fetch_timeout,
  };
  for (const auto& [name, value] : fetch.headers) {
    request.headers.push_back({name, render_template(context, value_to_text(value))});
  }
  if (fetch.body) request.set_json_body(to_compact(render_value(context, *fetch.body)));
  return request;
}

Result<Json> fetch_reply(HttpRequest request, const ModulePermissions& permissions) {
  if (!is_http_url(request.url)) return fail("Fetch URL must be http(s): {}", request.url);
  // The client asks again at each hop, about the host as it reads it.
  request.permit_host = std::bind_front(permit_host, std::cref(permissions));
  return request.permit_host(written_host(request.url))
      .and_then([&] { return download(std::move(request)); })
      .map([](const std::string& body) {
        const std::string text = to_valid_utf8(body);
        return parse_json(text).value_or(Json(text));
      });
}

Json with_title(Json item, const std::string& title) {
  if (!item.is_object()) item = Json::object({{"body", std::move(item)}});
  item.emplace("title", title);
  return item;
}

}  // namespace

Result<Json> fetch_item(const ModuleManifest& manifest, const JsonMap& config) {
  if (!manifest.fetch) return fail("No fetch spec");
  Json context = Json::object({{"config", to_value(config)}});
  Result<Json> reply = fetch_reply(render_request(*manifest.fetch, context), manifest.permissions);
  if (!reply) return reply;
  if (!manifest.payload) return with_title(std::move(*reply), manifest.name);
  context["response"] = std::move(*reply);
  return with_title(render_value(context, *manifest.payload), manifest.name);
}

}  // namespace orvi
