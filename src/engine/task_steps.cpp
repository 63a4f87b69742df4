// The steps that change the board: set_field, create_task and add_button.

#include <algorithm>

#include "base/ids.h"
#include "base/text.h"
#include "engine/conditions.h"
#include "engine/requests.h"
#include "engine/step_run.h"
#include "json/write.h"
#include "model/vocabulary.h"
#include "store/tasks.h"

namespace orvi {
namespace {

constexpr std::string_view no_task_in_context = "No task in context";

// The integer reading comes first, so a value it accepts is returned exactly as it stands. Other
// numbers go through `saturate` to become a `Time`.
std::optional<Time> as_due_time(const Json& value) {
  if (const auto exact = as_integer(value)) return exact;
  if (const auto number = value_as_number(value)) return saturate(*number);
  return std::nullopt;
}

// The minutes count from the moment the step runs, not from when the event or the task came to be.
std::optional<Time> as_minutes_from_now(const Json& value) {
  if (const auto minutes = value_as_number(value)) return add_minutes(now_ms(), *minutes);
  return std::nullopt;
}

/// Why a field was not set, as the activity log says it.
struct Refusal {
  std::string title;
  std::string detail;
};

using FieldPatch = tl::expected<Json, Refusal>;

FieldPatch refuse(std::string title, std::string detail) {
  return tl::unexpected(Refusal{std::move(title), std::move(detail)});
}

// On success the patch holds one member, the field under its own name. A text outside the list is
// refused with both names in the detail, as in “later” is not a status.
FieldPatch choice_patch(const std::string& field, const std::string& text,
                        std::span<const std::string_view> choices) {
  if (is_one_of(text, choices)) return Json{{field, text}};
  return refuse(fmt::format("Set {} failed", field), fmt::format("“{}” is not a {}", text, field));
}

// Keeps two kinds of absent due time apart: a null `value` asks for the due time to be cleared and
// passes, while a `value` that is there but gave no time is refused with `otherwise`.
FieldPatch due_patch(const Json& value, std::optional<Time> due_at, Refusal otherwise) {
  if (!due_at && !value.is_null()) return tl::unexpected(std::move(otherwise));
  return Json{{"dueAt", to_value(due_at)}};
}

// Turns a field name and a rendered value into a patch for `apply_task_patch`. Title and body take
// any value as text, so null empties them. "dueInMinutes" is no field of the patch: it becomes
// "dueAt" as well. A name that has no branch here is refused, which keeps a step from writing
// other parts of a task, such as its meta.
FieldPatch field_patch(const std::string& field, const Json& value) {
  const std::string text = value_to_text(value);
  if (field == "title" || field == "body") return Json{{field, text}};
  if (field == "status") return choice_patch(field, text, statuses);
  if (field == "channel") return choice_patch(field, text, channels);
  if (field == "priority") return choice_patch(field, text, priorities);
  if (field == "dueAt") {
    return due_patch(value, as_due_time(value),
                     {"Set dueAt failed", "Expected milliseconds or null"});
  }
  if (field == "dueInMinutes") {
    return due_patch(value, as_minutes_from_now(value),
                     {"Set due time failed", fmt::format("“{}” is not a number of minutes", text)});
  }
  return refuse("Set field skipped", fmt::format("Unknown field “{}”", field));
}

// Builds the value that `create_task_from_value` reads, in the same shape as a payload. Title and
// source have a fallback for a blank text; the other texts go in as rendered, even empty.
Json task_input(const StepRun& run) {
  const EngineAction& step = run.step;
  // The presence of `due_at` decides, not whether it can be read. With `due_at` "soon" and
  // `due_in_minutes` 5, the minutes are not looked at, and the task gets no due time. Unlike
  // `due_patch`, this reports no failure.
  const std::optional due_at = step.due_at ? as_due_time(run.value(step.due_at))
                                           : as_minutes_from_now(run.value(step.due_in_minutes));
  return {
      {"title", unless_blank(run.text(step.title), "Automation task")},
      {"body", run.text(step.body)},
      {"priority", run.text(step.priority)},
      {"channel", run.text(step.channel)},
      {"dueAt", to_value(due_at)},
      {"sourceId", unless_blank(run.text(step.source_id), "manual")},
  };
}

/// A stored button never holds a null: it would be read back as absent.
std::optional<Json> unless_null(Json value) {
  if (value.is_null()) return std::nullopt;
  // `Json` converts implicitly from and to many types, so the in-place form says outright that the
  // value itself is to be held.
  return std::optional<Json>(std::in_place, std::move(value));
}

// Works on its own copy of the button, so the step's definition keeps its templates for the next
// run. The texts are filled in from the context of this step, not from that of a later click.
Action render_button(const StepRun& run, Action button) {
  // An id that the rule gives stays as it is, and `put_button` then replaces the earlier button on
  // a second run. A blank id gets a new one, so such a step adds another button on each run.
  if (is_blank(button.id)) button.id = new_uuid_text();
  button.label = unless_blank(run.text(button.label), "Action");
  for (auto* value : {&button.value, &button.data}) *value = unless_null(run.value(*value));
  for (auto* text : {&button.event, &button.success_message, &button.error_message}) {
    // An absent text stays absent; one that is there is rendered, and may come out empty.
    if (*text) *text = run.text(*text);
  }
  if (button.request) button.request = render_http_spec(run.context, *button.request);
  // Keeps the payload of the present event with the button, since the event itself is gone when
  // the button is used later.
  button.captured = unless_null(run.event.payload);
  button.rendered = true;
  return button;
}

// A button with the same id is overwritten where it stands, so the order of the others holds. With
// buttons a and b, putting a new a gives a, b; putting c gives a, b, c.
void put_button(std::vector<Action>& buttons, const Action& button) {
  const auto same_id = std::ranges::find(buttons, button.id, &Action::id);
  (same_id == buttons.end() ? buttons.emplace_back() : *same_id) = button;
}

}  // namespace

void run_set_field(const StepRun& run) {
  if (!run.event.task_id) return run.log_failed("Set field skipped", no_task_in_context);
  // An absent field becomes an empty name, which `field_patch` refuses as unknown.
  const std::string field = run.step.field.value_or("");
  // Rendered once, so that the patch and the log entry speak of the same value.
  const Json value = run.value(run.step.value);
  const FieldPatch patch = field_patch(field, value);
  if (!patch) return run.log_failed(patch.error().title, patch.error().detail);

  const Result<> set = apply_task_patch(run.app.state.store, *run.event.task_id, *patch);
  if (!set) return run.log_failed("Set field failed", set.error());
  run.log_done("Set " + field, truncate_text(value_to_text(value)));
}

void run_create_task(const StepRun& run) {
  const auto created = create_task_from_value(run.app.state.store, task_input(run));
  if (!created) {
    return log_activity(run.app, "task", false, "Task creation failed", created.error());
  }
  const Task& task = **created;
  // The event is shared by the steps that follow, so from here on a set_field or add_button step
  // acts on the new task, even if the event came with another one. On failure the event keeps the
  // task it had.
  run.event.task_id = task.id;
  log_activity(run.app, "task", true, "Task created · " + truncate_text(task.title),
               fmt::format("{} · from {}", task.source_label, task.channel));
}

void run_add_button(const StepRun& run) {
  if (!run.step.action) return run.log_failed("Add button skipped", "No button definition");
  if (!run.event.task_id) return run.log_failed("Add button skipped", no_task_in_context);
  // Rendered before the edit begins, so the callback has only to place a finished button.
  const Action button = render_button(run, *run.step.action);

  const Result<> added = edit_task(run.app.state.store, *run.event.task_id,
                                   [&](Task& task) { put_button(task.actions, button); });
  if (!added) return run.log_failed("Add button failed", added.error());
  run.log_done("Button added · " + button.label, "type " + button.type);
}

}  // namespace orvi
