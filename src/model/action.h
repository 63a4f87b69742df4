#pragma once

#include <optional>
#include <string>
#include <vector>

#include "json/boxed.h"
#include "json/members.h"
#include "json/value.h"

// Buttons and rule steps contain each other: a button runs steps, and a step can add a button.

namespace orvi {

/// One outgoing HTTP request.
struct HttpSpec {
  std::string method = "POST";
  std::string url;
  JsonMap headers;
  std::optional<Json> body;
};

struct Action;

/// One step of a rule. `type` selects what it does, and which of the other members it reads.
struct EngineAction {
  std::string type;
  std::optional<std::string> field;
  std::optional<Json> value;
  std::optional<std::string> title;
  std::optional<std::string> body;
  std::optional<std::string> priority;
  std::optional<std::string> channel;
  std::optional<std::string> source_id;
  std::optional<Json> due_in_minutes;
  std::optional<Json> due_at;
  Boxed<Action> action;
  Boxed<HttpSpec> request;
  std::optional<std::string> event;
  std::optional<Json> data;
  std::optional<std::string> message;
  std::optional<std::string> prompt;
  std::optional<std::string> system;
  std::vector<EngineAction> on_success;
  std::vector<EngineAction> on_error;
};

/// One button on a task's card. `type` selects what a click does.
struct Action {
  std::string id;
  std::string label;
  std::string type;
  std::optional<Json> value;
  std::optional<std::string> style;
  Boxed<HttpSpec> request;
  std::optional<std::string> event;
  std::optional<Json> data;
  std::vector<EngineAction> on_success;
  std::vector<EngineAction> on_error;
  std::optional<std::string> success_message;
  std::optional<std::string> error_message;
  std::optional<Json> captured;  ///< The payload of the event whose rule added the button.

  /// Set on a button that a rule step added, whose templates were filled in then: a click does
  /// not render them again, or a payload's text would be read as a template.
  std::optional<bool> rendered;

  [[nodiscard]] bool was_rendered() const { return rendered.value_or(false); }
};

/// "Done" and "Snooze 15m".
[[nodiscard]] std::vector<Action> default_task_actions();

[[nodiscard]] Json action_to_value(const Action& action);

/// The button list under "actions" of an input from outside; nothing when it does not read.
[[nodiscard]] std::optional<std::vector<Action>> actions_member(const Json& input);

/// Gives each button whose id repeats an earlier one of the list a new id, since a click names
/// its button by id. All other ids stay.
[[nodiscard]] std::vector<Action> with_distinct_ids(std::vector<Action> buttons);

// clang-format off
template <> inline constexpr auto members<HttpSpec> = record("HttpSpec",
    member("method", &HttpSpec::method),
    member("url", &HttpSpec::url),
    member("headers", &HttpSpec::headers),
    member("body", &HttpSpec::body));

template <> inline constexpr auto members<EngineAction> = record("EngineAction",
    member("type", &EngineAction::type),
    member("field", &EngineAction::field),
    member("value", &EngineAction::value),
    member("title", &EngineAction::title),
    member("body", &EngineAction::body),
    member("priority", &EngineAction::priority),
    member("channel", &EngineAction::channel),
    member("sourceId", &EngineAction::source_id),
    member("dueInMinutes", &EngineAction::due_in_minutes),
    member("dueAt", &EngineAction::due_at),
    member("action", &EngineAction::action),
    member("request", &EngineAction::request),
    member("event", &EngineAction::event),
    member("data", &EngineAction::data),
    member("message", &EngineAction::message),
    member("prompt", &EngineAction::prompt),
    member("system", &EngineAction::system),
    member("onSuccess", &EngineAction::on_success),
    member("onError", &EngineAction::on_error));

template <> inline constexpr auto members<Action> = record("Action",
    member("id", &Action::id),
    member("label", &Action::label),
    member("type", &Action::type),
    member("value", &Action::value),
    member("style", &Action::style),
    member("request", &Action::request),
    member("event", &Action::event),
    member("data", &Action::data),
    member("onSuccess", &Action::on_success),
    member("onError", &Action::on_error),
    member("successMessage", &Action::success_message),
    member("errorMessage", &Action::error_message),
    member("captured", &Action::captured).left_out_when_absent(),
    member("rendered", &Action::rendered).left_out_when_absent());
// clang-format on

}  // namespace orvi
