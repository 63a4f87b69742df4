#include "engine/steps.h"

#include <algorithm>
#include <array>

#include "base/text.h"
#include "engine/requests.h"
#include "engine/rules.h"
#include "engine/step_run.h"
#include "state/events.h"

namespace orvi {
namespace {

void run_notify(const StepRun& run) {
  const std::string message = run.text(text_or_value(run.step.message, run.step.value));
  if (is_blank(message)) return;
  emit_notify(run.app, message);
  run.log_done("Notified", truncate_text(message));
}

void run_emit_event(const StepRun& run) {
  std::optional emitted = emitted_event(
      run.event, render_template(run.context, text_or_value(run.step.event, run.step.value)),
      render_value(run.context, run.step.data.value_or(Json::object())));
  if (!emitted) return run.log_failed("Emit skipped", "Missing event name");
  run_rules_for_event(run.app, std::move(*emitted));
}

void run_http_request(const StepRun& run) {
  if (!run.step.request) return run.log_failed("HTTP request skipped", "No request configured");
  HttpResult result =
      send_logged_request(run.app, render_http_spec(run.context, *run.step.request));
  const bool ok = result.ok;
  run.event.response = result.to_json();
  result = {};  // A response may be megabytes; from here on the event holds the only copy.
  run_engine_actions(run.app, run.event, ok ? run.step.on_success : run.step.on_error);
  run_rules_for_event(run.app,
                      run.event.chained("http.response", run.event.response, run.event.response));
}

void run_unknown_step(const StepRun& run) {
  run.log_failed("Unknown action", fmt::format("type “{}”", run.step.type));
}

struct StepType {
  std::string_view name;
  void (*run)(const StepRun&);
};

constexpr auto step_types = std::to_array<StepType>({
    {"set_field", run_set_field},
    {"create_task", run_create_task},
    {"add_button", run_add_button},
    {"notify", run_notify},
    {"emit_event", run_emit_event},
    {"http_request", run_http_request},
    {"ai_decide", run_ai_decision},
});

}  // namespace

void run_engine_actions(App& app, RuleEvent& event, std::span<const EngineAction> steps) {
  for (const EngineAction& step : steps) {
    const auto* type = std::ranges::find(step_types, step.type, &StepType::name);
    const auto run = type == step_types.end() ? run_unknown_step : type->run;
    RuleContext context = build_rule_context(*snapshot_app_data(app), event);
    run({app, event, step, std::move(context)});
  }
}

std::string text_or_value(const std::optional<std::string>& text,
                          const std::optional<Json>& value) {
  if (text) return *text;
  return value && value->is_string() ? value->get<std::string>() : "";
}

std::optional<RuleEvent> emitted_event(const RuleEvent& parent, std::string name, Json payload) {
  if (is_blank(name)) return std::nullopt;
  return parent.chained(std::move(name), std::move(payload), nullptr);
}

}  // namespace orvi
