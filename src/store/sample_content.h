#pragma once

#include <string>

#include "model/app_data.h"

// What a new installation starts with: a small worked example of sources, tasks and rules.

namespace orvi {

[[nodiscard]] AppData first_run_content();

[[nodiscard]] SharedList<Rule> demo_rules();

/// An approval whose button calls the webhook server's demo route; due six minutes from now.
[[nodiscard]] Task demo_refund_task();

[[nodiscard]] EngineAction make_engine_set_field(std::string field, Json value);
[[nodiscard]] EngineAction make_engine_notify(std::string message);
[[nodiscard]] EngineAction make_engine_add_button(Action button);

}  // namespace orvi
