/*
 * Moves signal tasks to their end: by expiry, or by a step that the sender takes. Both ways look
 * for tasks that are not done and change them inside `store.change`, so a closed signal is not
 * closed twice. Raising the event is left to the caller, who does it with `dispatch_signal_step`
 * after the change has succeeded.
 */
#include "intake/signals.h"

#include <algorithm>

#include "engine/rules.h"
#include "store/tasks.h"

namespace orvi {
namespace {

// The moment of expiry itself counts as expired. A task without an integer "expiresAt" does not
// expire.
bool has_expired(const Task& task, Time now) {
  const std::optional expires_at = integer_member(task.meta, "expiresAt");
  return expires_at && *expires_at <= now && task.status != "done";
}

void close_as_expired(Task& task, Time now) {
  task.status = "done";
  task.done_at = now;
  task.updated_at = now;
  task.meta["expired"] = true;
}

// The predicate holds only a view, so the text of the id must outlive it.
auto is_open_signal(std::string_view signal_id) {
  return [signal_id](const Shared<Task>& task) {
    return task->status != "done" && text_member(task->meta, "signalId") == signal_id;
  };
}

void take_step(Task& task, const SignalStep& step) {
  if (step.kind == SignalKind::acknowledged) {
    task.meta["acknowledgedAt"] = now_ms();
    patch_task(task, {{"status", "in_progress"}});
  } else {
    task.meta["resolvedAt"] = now_ms();
    task.meta["outcome"] = step.outcome;
    patch_task(task, {{"status", "done"}});
  }
}

}  // namespace

Result<std::size_t> expire_signal_tasks(Store& store) {
  // One reading of the clock serves the check, the edit and the time of closing, so they agree.
  const Time now = now_ms();
  const auto is_due = [now](const Shared<Task>& task) { return has_expired(*task, now); };
  // Looks at a snapshot first, so that the usual sweep, which finds nothing, causes no save.
  if (std::ranges::none_of(store.snapshot()->tasks, is_due)) return 0;

  std::size_t closed = 0;
  const auto saved = store.change([&](AppData& data) {
    for (Shared<Task>& task : data.tasks) {
      // Tested again, because the list may have changed since the snapshot was taken. The count
      // can therefore be zero even here.
      if (!is_due(task)) continue;
      task.edit([now](Task& copy) { close_as_expired(copy, now); });
      ++closed;
    }
  });
  if (!saved) return fail(saved.error());
  return closed;
}

const Shared<Task>* find_open_signal_task(const SharedList<Task>& tasks,
                                          std::string_view signal_id) {
  // The first match is the newest, as `ingest_task` puts new tasks at the front.
  const auto found = std::ranges::find_if(tasks, is_open_signal(signal_id));
  return found == tasks.end() ? nullptr : &*found;
}

Result<Shared<Task>> apply_signal_outcome(Store& store, const SignalStep& step,
                                          std::optional<std::string_view> source_id) {
  Shared<Task> changed;
  const auto saved = store.change([&](AppData& data) -> Result<> {
    const auto found = std::ranges::find_if(data.tasks, is_open_signal(step.signal_id));
    // A task of another source gets the same answer as a missing one, so the caller does not learn
    // that it exists.
    if (found == data.tasks.end() || (source_id && (*found)->source_id != *source_id)) {
      return fail(std::string(unknown_signal));
    }
    found->edit([&](Task& task) { take_step(task, step); });
    // Taken after the edit, so the caller receives the task with the step already in it.
    changed = *found;
    return {};
  });
  if (!saved) return fail(saved.error());
  return changed;
}

void dispatch_signal_step(App& app, std::string event_name, const Task& task,
                          const SignalStep& step) {
  const Json payload = {{"outcome", step.outcome}, {"signalId", step.signal_id}};
  run_rules_for_event(app, {std::move(event_name), task.source_id, task.id, payload});
}

}  // namespace orvi
