#pragma once

#include "engine/rules.h"
#include "engine/steps.h"
#include "json/read.h"
#include "json/write.h"
#include "support/test_app.h"

namespace orvi {

/// An application without rules, and an event about its sample approval task.
class EngineTest : public testing::Test {
 protected:
  EngineTest() { set_rules("[]"); }

  void set_rules(std::string_view rules) {
    must(change_data(
        orvi.app(), [&](AppData& data) { data.rules = must(read_text<SharedList<Rule>>(rules)); }));
  }

  /// Runs steps on `event`, and gives what they logged.
  std::vector<std::string> run_steps(std::string_view steps) {
    must(orvi.call("clear_activity"));
    run_engine_actions(orvi.app(), event, must(read_text<std::vector<EngineAction>>(steps)));
    return orvi.activity();
  }

  /// The task that the event is about by now.
  Json task() { return build_rule_context(*orvi.data(), event).whole()["task"]; }

  TestApp orvi;
  RuleEvent event{"ping", "s-agent", "task-refund-8841", {{"name", "Ada"}, {"n", 3}}};
};

}  // namespace orvi
