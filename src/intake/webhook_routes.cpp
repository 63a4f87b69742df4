/*
 * Answers the requests of the webhook server: health, a demo approval, incoming tasks, and steps
 * on signals. The last two change data and share one path: `sweep_and_change` first closes expired
 * signals, then the route checks the caller, changes the store, runs the rules and tells the page.
 * That order matters, since the rules need the saved task and the page should load what the rules
 * left behind. Each reply carries the cross-origin headers, refusals included.
 */
#include "intake/webhook_routes.h"

#include "base/crypto.h"
#include "base/text.h"
#include "intake/ingest.h"
#include "intake/signals.h"
#include "json/read.h"
#include "json/write.h"
#include "state/events.h"

namespace orvi {
namespace {

constexpr std::string_view signals_prefix = "/signals/";
constexpr std::string_view ingest_prefix = "/ingest";

std::string_view path_of(const IncomingRequest& request) {
  return split_once(request.target, "?").first;
}

bool is_post_below(const IncomingRequest& request, std::string_view prefix) {
  return request.method == "POST" && path_of(request).starts_with(prefix);
}

Json body_value(const IncomingRequest& request) {
  // A body that cannot be parsed counts as an empty object, so it leads to defaults and not to an
  // error.
  return parse_json(request.body).value_or(Json::object());
}

/// The body when it may be an object; any other text, which has no members, is not parsed.
Json body_object(const IncomingRequest& request) {
  if (!trim(request.body).starts_with('{')) return Json::object();
  return body_value(request);
}

HttpHeaders cross_origin_headers() {
  // A browser asks for these with OPTIONS before it sends the token header or JSON from another
  // origin, and needs the allowed origin on the real reply as well.
  return {
      {"Access-Control-Allow-Origin", "*"},
      {"Access-Control-Allow-Headers", "content-type, x-orvi-token"},
      {"Access-Control-Allow-Methods", "POST, GET, OPTIONS"},
  };
}

HttpReply respond_json(int status, const Json& body) {
  HttpHeaders headers = cross_origin_headers();
  headers.insert(headers.begin(), {"Content-Type", "application/json; charset=utf-8"});
  return {status, std::move(headers), to_compact(body)};
}

HttpReply respond_error(int status, std::string_view message) {
  return respond_json(status, {{"error", message}, {"ok", false}});
}

HttpReply respond_task(int status, const Task& task) {
  return respond_json(status, {{"ok", true}, {"task", task_to_value(task)}});
}

std::optional<std::string_view> token_outside_body(const IncomingRequest& request) {
  const std::optional header = find_header(request.headers, "x-orvi-token");
  // The header wins over the query when both are there.
  return header ? header : query_param(request.target, "token");
}

/// The reply for a caller who may not use the source; nothing for one who may.
std::optional<HttpReply> refuse_caller(const AppData& data, std::string_view source_id,
                                       std::string_view token) {
  const auto* source = find_by_id(data.sources, source_id);
  if (!source) return respond_error(404, unknown_source);
  // A source with an empty token takes any caller, whatever token came along.
  if ((*source)->token.empty() || equals_in_constant_time((*source)->token, token)) {
    return std::nullopt;
  }
  return respond_error(401, "Invalid token");
}

HttpReply approve_demo(const Json& body) {
  // The reply depends on the body alone and nothing is stored: "reject" set to true gives 422,
  // anything else an approval that hands back "order", or null without one.
  if (bool_member(body, "reject").value_or(false)) return respond_error(422, "Rejected for demo");
  return respond_json(200, {{"approvedAt", now_ms()},
                            {"ok", true},
                            {"order", member_or(body, "order", nullptr)},
                            {"ticket", "BILL-4821"}});
}

HttpReply take_signal_step(App& app, const IncomingRequest& request) {
  // "/signals/abc/ack" gives "abc" and "ack". Only "ack" acknowledges; another verb, or none,
  // resolves.
  const auto [signal_id, verb] = split_once(path_of(request).substr(signals_prefix.size()), "/");
  const bool acknowledge = verb == "ack";
  // `open` and `source_id` point into this snapshot, so it must live until the step has been
  // applied.
  const Snapshot data = snapshot_app_data(app);
  const auto* open = find_open_signal_task(data->tasks, signal_id);
  if (!open) return respond_error(404, unknown_signal);
  const std::string& source_id = (*open)->source_id;
  if (auto refusal = refuse_caller(*data, source_id, token_outside_body(request).value_or(""))) {
    return *refusal;
  }

  // Only now, so that a caller who may not use the source costs no parse.
  const SignalStep step{std::string(signal_id),
                        acknowledge ? SignalKind::acknowledged : SignalKind::resolved,
                        text_member(body_object(request), "outcome").value_or("")};

  // The store may have changed since the snapshot, so the search is made anew and held to the
  // source that the caller was checked against. If the signal was closed in between, the answer is
  // 409, not the 404 of a signal that was not open to begin with.
  const auto task = apply_signal_outcome(app.state.store, step, source_id);
  if (!task) return respond_error(409, task.error());
  dispatch_signal_step(app, acknowledge ? "signal.acknowledged" : "signal.resolved", **task, step);
  emit_app_event(app, ui_event::tasks_changed);
  // This is the task as the step left it; what the rules then changed is not in the reply.
  return respond_task(200, **task);
}

/// The source that the path or the query names, if either does.
std::optional<std::string> source_outside_body(const IncomingRequest& request) {
  // "/ingest/shop" names "shop", and the path wins over the query: "/ingest/shop?source=other" is
  // still "shop". A plain "/ingest" leaves the choice to "source" in the query.
  const std::string_view rest = path_of(request).substr(ingest_prefix.size());
  if (rest.starts_with('/')) return std::string(rest.substr(1));
  if (const auto named = query_param(request.target, "source")) return std::string(*named);
  return std::nullopt;
}

/// The refusal that the path, the query and the headers already decide, before the body is read.
std::optional<HttpReply> refuse_unread(App& app, const IncomingRequest& request) {
  const std::optional source_id = source_outside_body(request);
  // With no source named outside the body, nothing can be decided yet, and `ingest_request` checks
  // after parsing.
  if (!source_id) return std::nullopt;
  const Snapshot data = snapshot_app_data(app);
  const auto* source = find_by_id(data->sources, *source_id);
  if (!source) return respond_error(404, unknown_source);
  // Without a token outside the body, the body may hold the right one.
  const std::optional token = token_outside_body(request);
  if (!token) return std::nullopt;
  return refuse_caller(*data, *source_id, *token);
}

HttpReply ingest_request(App& app, const IncomingRequest& request) {
  // An early way out only: a request that passes here may still be refused below, once the body's
  // source and token are known.
  if (auto refusal = refuse_unread(app, request)) return *refusal;
  const Json body = body_value(request);
  // The body names the source only when neither path nor query does, so it cannot redirect a
  // request that was checked for another source.
  const std::string source_id =
      source_outside_body(request).value_or(text_member(body, "sourceId").value_or(""));
  // Needs a name of its own, because `token` is a view that may point into it; a temporary would
  // be gone by the next line.
  const std::string body_token = text_member(body, "token").value_or("");
  const std::string_view token = token_outside_body(request).value_or(body_token);
  if (auto refusal = refuse_caller(*snapshot_app_data(app), source_id, token)) return *refusal;

  const auto task = ingest_task(app.state.store, source_id, body);
  if (!task) return respond_error(task.error().status, task.error().message);
  dispatch_webhook_received(app, **task, body);

  // The rules may have edited the new task, so the reply shows it as it stands now. If it is no
  // longer on the board, the task as ingested is sent instead.
  const Snapshot after_rules = snapshot_app_data(app);
  const auto* changed = find_by_id(after_rules->tasks, (*task)->id);
  emit_app_event(app, ui_event::tasks_changed);
  return respond_task(201, changed ? **changed : **task);
}

HttpReply sweep_and_change(App& app, const IncomingRequest& request) {
  // Sweeping first means that a signal whose time has come is closed before a late step can find
  // it open.
  const Result<std::size_t> expired = expire_signal_tasks(app.state.store);
  if (!expired) return respond_error(500, expired.error());
  // The page must learn of the sweep even when the request is then refused.
  if (*expired > 0) emit_app_event(app, ui_event::tasks_changed);
  return is_post_below(request, signals_prefix) ? take_signal_step(app, request)
                                                : ingest_request(app, request);
}

}  // namespace

// Decides the route in `answer_webhook_request` and the queueing in `WebhookServer::accept`, so a
// new route that writes to the store belongs here too.
bool changes_data(const IncomingRequest& request) {
  return is_post_below(request, signals_prefix) || is_post_below(request, ingest_prefix);
}

HttpReply answer_webhook_request(App& app, const IncomingRequest& request) {
  // Comes before the routes, so a preflight gets its answer on any path.
  if (request.method == "OPTIONS") return {204, cross_origin_headers()};
  if (request.method == "GET" && path_of(request) == "/health") {
    return respond_json(200, {{"app", "orvi"}, {"ok", true}});
  }
  if (request.method == "POST" && path_of(request) == "/demo/approve") {
    return approve_demo(body_object(request));
  }
  if (changes_data(request)) return sweep_and_change(app, request);
  return respond_json(404, {{"error", "Not found"}});
}

std::optional<std::string_view> query_param(std::string_view target, std::string_view name) {
  // For "/ingest?a=1&b&a=2", "a" gives "1", "b" gives an empty text, and "c" gives nothing. The
  // result is a view into `target`.
  for (const std::string_view piece : split(split_once(target, "?").second.value_or(""), '&')) {
    const auto [key, value] = split_once(piece, "=");
    if (key == name) return value.value_or("");
  }
  return std::nullopt;
}

}  // namespace orvi
