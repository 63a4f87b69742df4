#include "relay/frames.h"

#include "engine/rules.h"
#include "intake/ingest.h"
#include "intake/signals.h"
#include "json/read.h"
#include "state/events.h"

namespace orvi {
namespace {

/// The detail of an acknowledgement, whether it is a good one or not.
using FrameOutcome = Result<std::string>;

std::optional<SignalKind> signal_kind_of(std::string_view event) {
  if (event == "signal.ack" || event == "signal.acknowledged") return SignalKind::acknowledged;
  if (event == "signal.resolved") return SignalKind::resolved;
  return std::nullopt;
}

FrameOutcome relay_signal_step(App& app, const std::string& event, SignalKind kind,
                               const Json& payload) {
  const SignalStep step{
      .signal_id = trimmed_member(payload, "signalId").value_or(""),
      .kind = kind,
      .outcome = text_member(payload, "outcome").value_or(""),
  };
  if (step.signal_id.empty()) return fail("Missing signalId");

  const Result<std::size_t> expired = expire_signal_tasks(app.state.store);
  if (!expired) return fail(expired.error());
  const Result<Shared<Task>> task = apply_signal_outcome(app.state.store, step);
  if (task) dispatch_signal_step(app, event, **task, step);
  // What the sweep closed has changed the board even when the step is refused.
  if (task || *expired > 0) emit_app_event(app, ui_event::tasks_changed);
  if (!task) return fail(task.error());
  return "signal updated";
}

FrameOutcome relay_task(App& app, std::string_view source_id, const Json& payload) {
  const auto task = ingest_task(app.state.store, source_id, payload);
  if (!task) return fail(task.error().message);
  dispatch_webhook_received(app, **task, payload);
  emit_app_event(app, ui_event::tasks_changed);
  return "ingested";
}

FrameOutcome relay_event(App& app, const std::string& event, const Json& frame) {
  const Json payload = member_or(frame, "payload", Json::object());
  if (const auto kind = signal_kind_of(event)) return relay_signal_step(app, event, *kind, payload);

  std::optional<std::string> source_id = trimmed_member(frame, "sourceId");
  if (source_id == "" || source_id == "null") source_id.reset();
  if (source_id && source_id != "any") return relay_task(app, *source_id, payload);

  run_rules_for_event(app, {.event = event, .source_id = source_id, .payload = payload});
  return "dispatched";
}

}  // namespace

std::optional<RelayAck> handle_relay_frame(App& app, std::string_view text) {
  const Result<Json> frame = parse_json(text);
  if (!frame || text_member(*frame, "type") != "event") return std::nullopt;

  const std::string event = trimmed_member(*frame, "event").value_or("");
  if (event.empty()) return RelayAck{.detail = "event name is empty"};

  const FrameOutcome outcome = relay_event(app, event, *frame);
  return RelayAck{
      .detail = outcome ? *outcome : outcome.error(),
      .ok = outcome.has_value(),
      .request_id = text_member(*frame, "requestId").value_or(""),
  };
}

}  // namespace orvi
