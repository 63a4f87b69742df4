#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "json/members.h"
#include "model/action.h"

namespace orvi {

/// A keyword trigger of older data. The migration turns it into a rule; nothing else acts on it.
struct Trigger {
  std::optional<std::string> field;
  std::string contains;
  std::optional<std::string> priority;
};

/// A channel through which tasks arrive.
struct Source {
  std::string id;
  std::string label;
  std::string channel;
  bool enabled = true;
  std::string token;  ///< What a webhook sender must present; empty asks for nothing.
  std::string default_priority = "normal";
  std::vector<Trigger> triggers;
  std::vector<Action> actions;  ///< The buttons of its tasks, unless a payload brings its own.
};

/// How many characters of a label are kept.
inline constexpr std::size_t source_label_limit = 80;

// clang-format off
template <> inline constexpr auto members<Trigger> = record("Trigger",
    member("field", &Trigger::field),
    member("contains", &Trigger::contains),
    member("priority", &Trigger::priority));

template <> inline constexpr auto members<Source> = record("Source",
    member("id", &Source::id).required(),
    member("label", &Source::label).required(),
    member("channel", &Source::channel),
    member("enabled", &Source::enabled),
    member("token", &Source::token),
    member("defaultPriority", &Source::default_priority),
    member("triggers", &Source::triggers),
    member("actions", &Source::actions));
// clang-format on

}  // namespace orvi
