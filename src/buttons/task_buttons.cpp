#include "buttons/task_buttons.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "base/text.h"
#include "buttons/channel_action.h"
#include "buttons/links.h"
#include "engine/conditions.h"
#include "engine/requests.h"
#include "engine/rules.h"
#include "engine/steps.h"
#include "engine/templates.h"
#include "platform/this_process.h"
#include "state/events.h"
#include "store/tasks.h"

namespace orvi {
namespace {

constexpr double default_snooze_minutes = 15;

/// One click. The task and the button are as they were when clicked; the context shows the task
/// as the rules for the click left it.
struct Click {
  App& app;
  Modules& modules;
  const Task& task;
  const Action& button;
  const RuleEvent& event;
  const RuleContext context;

  /// A text or value of the button, rendered unless it was when the button was added.
  [[nodiscard]] std::string text(std::string_view text) const {
    return button.was_rendered() ? std::string(text) : render_template(context, text);
  }

  [[nodiscard]] Json json(const Json& value) const {
    return button.was_rendered() ? value : render_value(context, value);
  }

  [[nodiscard]] Json value() const { return json(button.value.value_or(nullptr)); }

  /// The link or path to open. Only a text is a template.
  [[nodiscard]] std::string target() const {
    const Json value = button.value.value_or(nullptr);
    const std::string plain = value_to_text(value);
    return std::string(trim(value.is_string() ? text(plain) : plain));
  }
};

using Toast = Result<std::string>;

Toast toast_if(const Result<>& done, std::string toast) {
  if (!done) return fail(done.error());
  return toast;
}

Toast mark_done(const Click& click) {
  return toast_if(apply_task_patch(click.app.state.store, click.task.id, {{"status", "done"}}),
                  "Marked done");
}

/// The fewest digits that read back the same, and never an exponent.
std::string plain_decimal(double number) {
  std::array<char, 512> digits{};
  const auto written =
      std::to_chars(digits.begin(), digits.end(), number, std::chars_format::fixed);
  return {digits.data(), written.ptr};
}

Toast snooze(const Click& click) {
  const double asked = value_as_number(click.value()).value_or(default_snooze_minutes);
  const double minutes = asked > 0 ? asked : 0;
  const auto postpone = [minutes](Task& task) {
    const Time from = std::max(task.due_at.value_or(0), now_ms());
    patch_task(task, {{"status", "open"}, {"dueAt", add_minutes(from, minutes)}});
  };
  return toast_if(edit_task(click.app.state.store, click.task.id, postpone),
                  fmt::format("Snoozed {}m", plain_decimal(minutes)));
}

Toast copy_value(const Click& click) {
  return toast_if(click.app.desktop.set_clipboard_text(value_to_text(click.value())), "Copied");
}

Toast emit_own_event(const Click& click) {
  const Action& button = click.button;
  const std::optional emitted =
      emitted_event(click.event, click.text(text_or_value(button.event, button.value)),
                    click.json(button.data.value_or(Json::object())));
  if (!emitted) return fail("This button has no event configured");
  run_rules_for_event(click.app, *emitted);
  return "Event sent · " + emitted->event;
}

std::string plain_request_toast(const HttpResult& result) {
  if (result.ok) return fmt::format("Request sent · HTTP {}", result.status);
  if (result.status != 0) return fmt::format("Request failed · HTTP {}", result.status);
  return "Request failed · " + result.reason();
}

/// A request that fails is an outcome with steps of its own, not a failure of the click.
Toast send_request(const Click& click) {
  const Action& button = click.button;
  if (!button.request) return fail("This button has no request configured");
  const HttpSpec spec =
      button.was_rendered() ? *button.request : render_http_spec(click.context, *button.request);
  const HttpResult result = send_logged_request(click.app, spec);
  const Json response = result.to_json();

  // The button's steps stand one level below the click, as does the event that follows them.
  RuleEvent event = click.event.chained(click.event.event, click.event.payload, response);
  run_engine_actions(click.app, event, result.ok ? button.on_success : button.on_error);
  event.event = "http.response";
  event.payload = event.response = response;
  run_rules_for_event(click.app, std::move(event));

  const auto& message = result.ok ? button.success_message : button.error_message;
  return unless_blank(click.text(message.value_or("")), plain_request_toast(result));
}

Toast open_link(const Click& click) {
  return toast_if(open_url_checked(click.app.desktop, click.target()), "Opened link");
}

Toast open_file(const Click& click) {
  const std::string path = click.target();
  if (path.empty()) return fail("No file or folder to open");
  return toast_if(open_path_checked(click.app.desktop, path), "Opened")
      .map_error(prefix_with(fmt::format("Could not open {}: ", path)));
}

Toast take_effect(const Click& click) {
  const std::string& type = click.button.type;
  if (type == "done") return mark_done(click);
  if (type == "snooze") return snooze(click);
  if (type == "copy") return copy_value(click);
  if (type == "emit") return emit_own_event(click);
  if (type == "request") return send_request(click);
  if (type == "open_url") return open_link(click);
  if (type == "open_path") return open_file(click);
  if (type == "channel_action") return run_channel_action(click.modules, click.task, click.button);
  return fail("Unsupported action type “{}”", type);
}

RuleEvent click_event(const Task& task, const Action& button) {
  return {
      .event = "interaction.clicked",
      .source_id = task.source_id,
      .task_id = task.id,
      .payload = button.data ? *button.data : button.captured.value_or(Json::object()),
      .action = action_to_value(button),
  };
}

}  // namespace

Toast run_task_action(Modules& modules, std::string_view task_id, std::string_view action_id) {
  App& app = modules.app;
  const Snapshot when_clicked = snapshot_app_data(app);
  const auto* found = find_by_id(when_clicked->tasks, task_id);
  if (!found) return fail("Task not found");
  const Task& task = **found;
  const auto button = std::ranges::find(task.actions, action_id, &Action::id);
  if (button == task.actions.end()) return fail("Action not found");

  const RuleEvent event = click_event(task, *button);
  run_rules_for_event(app, event);
  Toast toast = take_effect(
      {app, modules, task, *button, event, build_rule_context(*snapshot_app_data(app), event)});
  release_free_memory();  // The button's request may have fetched megabytes, now dropped.
  if (toast) emit_app_event(app, ui_event::tasks_changed);
  return toast;
}

}  // namespace orvi
