#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "base/result.h"
#include "model/app_data.h"
#include "state/app.h"

// A signal is a task whose sender follows up on it by the "signalId" in its meta: it acknowledges
// it, resolves it, or lets it expire.

namespace orvi {

inline constexpr std::string_view unknown_signal = "Unknown or already closed signal";

enum class SignalKind { acknowledged, resolved };

struct SignalStep {
  std::string signal_id;
  SignalKind kind;
  std::string outcome;
};

/// Closes every open task whose "expiresAt" has come, and gives their number. Saves only when it
/// closed one, and tells nobody.
Result<std::size_t> expire_signal_tasks(Store& store);

/// The newest task that carries the signal and is not done, or null.
[[nodiscard]] const Shared<Task>* find_open_signal_task(const SharedList<Task>& tasks,
                                                        std::string_view signal_id);

/// Takes the step on the signal's task and gives the task as it then is. With `source_id`, for a
/// caller who proved a right to that source only, a task of another source counts as unknown.
Result<Shared<Task>> apply_signal_outcome(Store& store, const SignalStep& step,
                                          std::optional<std::string_view> source_id = {});

/// Runs the rules of the named event for a step that was just taken.
void dispatch_signal_step(App& app, std::string event_name, const Task& task,
                          const SignalStep& step);

}  // namespace orvi
