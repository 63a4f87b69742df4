#pragma once

#include <optional>
#include <string>
#include <vector>

#include "json/members.h"
#include "json/value.h"
#include "model/action.h"

namespace orvi {

/// One test of an event's context.
struct Condition {
  std::string path;
  std::string op = "equals";
  Json value;  ///< Compared as it stands: placeholders in it are not rendered.
};

/// One automation: the events it reacts to, what must hold, and the steps it then runs.
struct Rule {
  std::string id;
  std::string name;
  bool enabled = true;
  std::string event = "*";
  std::optional<std::string> source_id;
  std::string match = "all";
  std::vector<Condition> conditions;
  std::vector<EngineAction> actions;
  bool stop_on_match = false;
};

// clang-format off
template <> inline constexpr auto members<Condition> = record("Condition",
    member("path", &Condition::path),
    member("op", &Condition::op),
    member("value", &Condition::value));

template <> inline constexpr auto members<Rule> = record("Rule",
    member("id", &Rule::id),
    member("name", &Rule::name),
    member("enabled", &Rule::enabled),
    member("event", &Rule::event),
    member("sourceId", &Rule::source_id),
    member("match", &Rule::match),
    member("conditions", &Rule::conditions),
    member("actions", &Rule::actions),
    member("stopOnMatch", &Rule::stop_on_match));
// clang-format on

}  // namespace orvi
