#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/rule_event.h"
#include "engine/templates.h"
#include "model/action.h"
#include "state/activity.h"
#include "state/app.h"

namespace orvi {

/// One step being carried out, with all that its type's function needs.
struct StepRun {
  App& app;
  RuleEvent& event;
  const EngineAction& step;
  const RuleContext context;

  /// A member of the step, rendered; an absent one is empty, or null.
  [[nodiscard]] std::string text(const std::optional<std::string>& member) const {
    return member ? render_template(context, *member) : "";
  }

  [[nodiscard]] Json value(const std::optional<Json>& member) const {
    return member ? render_value(context, *member) : Json();
  }

  void log_done(std::string_view title, std::string_view detail) const {
    log_activity(app, "action", true, title, detail);
  }

  void log_failed(std::string_view title, std::string_view detail) const {
    log_activity(app, "action", false, title, detail);
  }
};

// The step types that have a file of their own.
void run_set_field(const StepRun& run);
void run_create_task(const StepRun& run);
void run_add_button(const StepRun& run);
void run_ai_decision(const StepRun& run);

}  // namespace orvi
