/*
 * Turns loosely shaped JSON into tasks and applies edits to stored ones. Creation fills each
 * absent member with a default, while a patch leaves the field as it was. Both reach the data
 * through `Store::change`, so an edit is saved before readers see it. The edit functions are
 * layers: `apply_task_patch` calls `edit_task`, which calls `try_edit_task`.
 */
#include "store/tasks.h"

#include "base/ids.h"
#include "model/vocabulary.h"

namespace orvi {
namespace {

// An id with no source behind it is still accepted: "manual" reads as "Manual", and others as
// "Automation".
std::string label_of_source(const AppData& data, const std::string& source_id) {
  if (const auto* source = find_by_id(data.sources, source_id)) return (*source)->label;
  return source_id == "manual" ? "Manual" : "Automation";
}

// `data` is the draft being changed, so the label is looked up in the same state that the task is
// added to. An input of `{}` gives an open, manual "Untitled task" of normal priority with the
// default buttons.
Task task_from_input(const AppData& data, const Json& input) {
  const std::string source_id = text_member(input, "sourceId").value_or("manual");
  return {
      .id = new_uuid_text(),
      .title = task_title(text_member(input, "title").value_or("Untitled task")),
      .body = text_member(input, "body").value_or(""),
      .source_id = source_id,
      .source_label = text_member(input, "sourceLabel").value_or(label_of_source(data, source_id)),
      .channel = choice_member(input, "channel", channels).value_or("manual"),
      .priority = choice_member(input, "priority", priorities).value_or("normal"),
      .status = "open",
      .created_at = now_ms(),
      .due_at = requested_due_time(input),
      .actions = with_distinct_ids(actions_member(input).value_or(default_task_actions())),
      .meta = member_or(input, "meta", Json::object()),
      .via = text_member(input, "via"),
  };
}

// Keeps `done_at` set exactly while the status is "done". Marking a finished task done again keeps
// its first finishing time; reopening clears it.
void set_status(Task& task, std::string status) {
  task.status = std::move(status);
  if (task.status != "done") {
    task.done_at.reset();
  } else if (!task.done_at) {
    task.done_at = now_ms();
  }
}

}  // namespace

std::optional<Time> requested_due_time(const Json& input) {
  if (const auto due_at = integer_member(input, "dueAt")) return due_at;
  if (const auto minutes = number_member(input, "dueInMinutes")) {
    return add_minutes(now_ms(), *minutes);
  }
  return std::nullopt;
}

Result<Shared<Task>> create_task_from_value(Store& store, const Json& input) {
  // The front task is read from the snapshot that this change produced, so a task added by another
  // thread right after cannot be returned instead.
  return store
      .change([&](AppData& data) { insert_task_first(data.tasks, task_from_input(data, input)); })
      .map([](const Snapshot& data) { return data->tasks.front(); });
}

void patch_task(Task& task, const Json& patch) {
  if (const auto title = text_member(patch, "title")) task.title = task_title(*title);
  assign_if(task.body, text_member(patch, "body"));
  assign_if(task.priority, choice_member(patch, "priority", priorities));
  assign_if(task.channel, choice_member(patch, "channel", channels));
  if (const auto status = choice_member(patch, "status", statuses)) set_status(task, *status);
  // Here null differs from absent: `{"dueAt": null}` clears the due time, while a value that is
  // not an integer leaves it alone.
  if (const Json* due_at = find_member(patch, "dueAt")) {
    if (due_at->is_null()) task.due_at.reset();
    assign_if(task.due_at, as_integer(*due_at));
  }
  assign_if(task.actions, actions_member(patch));
  // Replaces `meta` as a whole: members missing from the patch are lost, not merged.
  if (const Json* meta = find_member(patch, "meta")) task.meta = *meta;
  task.updated_at = now_ms();
}

Result<TaskEdit> try_edit_task(Store& store, std::string_view id,
                               const std::function<void(Task&)>& edit) {
  // Kept outside the edit because a failed change gives back just an error text. The flag tells a
  // missing task from a failed save without comparing messages.
  bool gone = false;
  const auto changed = store.change([&](AppData& data) -> Result<> {
    auto* found = find_by_id(data.tasks, id);
    // Failing leaves the data as it was, unsaved.
    gone = !found;
    if (gone) return fail(std::string(task_gone));
    found->edit([&](Task& task) {
      edit(task);
      task.updated_at = now_ms();
    });
    return {};
  });
  if (gone) return TaskEdit::task_gone;
  return without_value(changed).map([] { return TaskEdit::done; });
}

Result<> edit_task(Store& store, std::string_view id, const std::function<void(Task&)>& edit) {
  return try_edit_task(store, id, edit).and_then([](TaskEdit edited) -> Result<> {
    if (edited == TaskEdit::task_gone) return fail(std::string(task_gone));
    return {};
  });
}

Result<> apply_task_patch(Store& store, std::string_view id, const Json& patch) {
  return edit_task(store, id, [&](Task& task) { patch_task(task, patch); });
}

}  // namespace orvi
