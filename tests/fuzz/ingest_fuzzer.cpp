// A payload and a rule, as [payload, rule]: ingest, templates, conditions and steps.

#include <tuple>

#include "engine/dry_run.h"
#include "fuzz/fuzz_app.h"
#include "intake/ingest.h"
#include "intake/signals.h"
#include "json/read.h"

namespace orvi {
namespace {

/// Steps that would reach the network, or multiply through the rule's own events.
bool leaves_the_rule(const EngineAction& step) {
  return step.type == "http_request" || step.type == "ai_decide" || step.type == "emit_event";
}

}  // namespace

void fuzz(std::string_view input) {
  const Result<Json> pair = parse_json(input);
  if (!pair || !pair->is_array() || pair->size() != 2) return;
  const Json& payload = (*pair)[0];
  Rule rule = read_value<Rule>((*pair)[1]).value_or(Rule{});
  std::ignore = dry_run(rule, payload, {});

  App& app = fresh_application().app();
  std::erase_if(rule.actions, leaves_the_rule);
  // A step can put the whole task into one of its own members, doubling it each time.
  if (rule.actions.size() > 3) rule.actions.resize(3);
  require(change_data(app, [&](AppData& data) { data.rules = {rule}; }).has_value(),
          "the rule is saved");
  const auto task = ingest_task(app.state.store, "s-email", payload);
  if (!task) return require(contains(task.error().message, "nested"), "only depth is refused");
  dispatch_webhook_received(app, **task, payload);
  require(expire_signal_tasks(app.state.store).has_value(), "the sweep saves");
}

}  // namespace orvi
