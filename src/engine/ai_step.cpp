// The ai_decide step.

#include "base/text.h"
#include "engine/ai_service.h"
#include "engine/rules.h"
#include "engine/step_run.h"
#include "engine/steps.h"
#include "platform/secrets.h"

namespace orvi {
namespace {

constexpr std::string_view built_in_system_prompt =
    "You are a decisive operations assistant triaging incoming work. "
    "Reply with one strict JSON object only — no prose, no markdown.";

void skip_decision(const StepRun& run, std::string_view reason) {
  log_activity(run.app, "ai", false, "AI decision skipped", reason);
  run.event.response = {{"ok", false}, {"error", reason}};
  run_engine_actions(run.app, run.event, run.step.on_error);
}

void log_decision(App& app, const std::string& model, const Decision& decision) {
  if (decision) {
    log_activity(app, "ai", true, "AI decision · " + model,
                 truncate_text(value_to_text(*decision)));
  } else {
    log_activity(
        app, "ai", false, "AI decision failed · " + model,
        truncate_text(text_member(decision.error(), "error").value_or("AI request failed")));
  }
}

}  // namespace

void run_ai_decision(const StepRun& run) {
  const std::string prompt = run.text(run.step.prompt ? run.step.prompt : run.step.message);
  if (is_blank(prompt)) return skip_decision(run, "Prompt is empty");
  const AiService service(snapshot_app_data(run.app)->settings);
  if (is_sealed(service.key)) return skip_decision(run, unopened_key_error);
  if (service.lacks_key()) {
    return skip_decision(run, "No API key — add one in Settings → AI decisions");
  }

  const std::string system = unless_blank(run.text(run.step.system), built_in_system_prompt);
  const Decision decision = ask_for_decision(service, system, prompt);
  const Json& result = decision ? *decision : decision.error();
  run.event.response = result;
  log_decision(run.app, service.model, decision);
  run_engine_actions(run.app, run.event, decision ? run.step.on_success : run.step.on_error);
  run_rules_for_event(run.app, run.event.chained("ai.decided", result, run.event.response));
}

}  // namespace orvi
