#include "engine/engine_fixture.h"

namespace orvi {
namespace {

using Rules = EngineTest;
using Steps = EngineTest;

TEST(RuleTriggers, MatchEventSourceAndConditions) {
  const std::pair<const char*, bool> cases[] = {
      {R"({"event":" * ","sourceId":" any "})", true},
      {R"({"event":" ping ","sourceId":"s "})", true},
      {R"({"event":"PING"})", false},
      {R"({"sourceId":"ANY"})", false},
      {R"({"match":"any"})", true},
      {R"({"match":"any","conditions":[["a","eq",2],["a","eq",1]]})", true},
      {R"({"match":"ANY","conditions":[["a","eq",2],["a","eq",1]]})", false},
  };
  for (const auto& [rule, matches] : cases) {
    EXPECT_EQ(
        rule_matches_event(must(read_text<Rule>(rule)), "ping", "s", Json::object({{"a", 1}})),
        matches)
        << rule;
  }
  EXPECT_FALSE(rule_matches_event({.source_id = "s"}, "ping", std::nullopt, Json()));
}

TEST_F(Rules, TheContextHoldsNoToken) {
  event.task_id = "gone";
  EXPECT_EQ(to_compact(build_rule_context(*orvi.data(), event).whole()),
            R"({"action":null,"app":{"port":0},)"
            R"("event":{"kind":"ping","sourceId":"s-agent","taskId":"gone"},)"
            R"("payload":{"n":3,"name":"Ada"},"response":null,)"
            R"("source":{"channel":"agent","defaultPriority":"normal","enabled":true,)"
            R"("id":"s-agent","label":"AI Agent / MCP"},"task":null})");
}

TEST_F(Rules, RunInOrderAndSeeWhatEarlierOnesDid) {
  run_rules_for_event(orvi.app(), event);
  EXPECT_THAT(orvi.events("tasks:changed"), IsEmpty());

  set_rules(R"([
    {"name": "off", "enabled": false},
    {"name": "no match", "event": "other", "stopOnMatch": true},
    {"name": " ", "actions": [{"type": "create_task", "title": "For {{payload.name}}"}]},
    {"name": "last", "conditions": [["task.title", "eq", "For Ada"]], "stopOnMatch": true},
    {"name": "never"}])");
  run_rules_for_event(orvi.app(), event);
  EXPECT_THAT(orvi.activity(),
              ElementsAre("rule|ok|Rule fired · Unnamed rule|ping · 1 action(s)",
                          "task|ok|Task created · For Ada|Manual · from manual",
                          "rule|ok|Rule fired · last|ping · 0 action(s)",
                          "rule|ok|Stopped after · last|First-match rule — lower rules skipped"));
  EXPECT_EQ(orvi.events("tasks:changed").size(), 1);
}

TEST_F(Rules, TheLoopGuardEndsAChain) {
  set_rules(R"([{"actions": [{"type": "emit_event", "value": "again"}]}])");
  run_rules_for_event(orvi.app(), event);
  ASSERT_EQ(orvi.activity().size(), 8) << "depths 0 to 6 run";
  EXPECT_EQ(orvi.activity().back(),
            "rule|failed|Loop guard stopped a chain|“again” was emitted more than 6 levels deep.");
}

TEST_F(Steps, SayWhyTheyDidNothing) {
  const std::pair<const char*, const char*> cases[] = {
      {R"(["Notify"])", "Unknown action|type “Notify”"},
      {R"(["set_field","id"])", "Set field skipped|Unknown field “id”"},
      {R"(["set_field","status","Done"])", "Set status failed|“Done” is not a status"},
      {R"(["set_field","channel",1])", "Set channel failed|“1” is not a channel"},
      {R"(["set_field","priority"])", "Set priority failed|“” is not a priority"},
      {R"(["set_field","dueAt",true])", "Set dueAt failed|Expected milliseconds or null"},
      {R"(["set_field","dueInMinutes","x"])", "Set due time failed|“x” is not a number of minutes"},
      {R"(["add_button"])", "Add button skipped|No button definition"},
      {R"({"type":"emit_event","event":"","value":"x"})", "Emit skipped|Missing event name"},
      {R"(["http_request"])", "HTTP request skipped|No request configured"},
  };
  for (const auto& [step, entry] : cases) {
    EXPECT_THAT(run_steps(fmt::format("[{}]", step)),
                ElementsAre(fmt::format("action|failed|{}", entry)));
  }
  EXPECT_THAT(run_steps(R"([{"type":"notify","message":" ","value":"x"}])"), IsEmpty());
}

TEST_F(Steps, NeedATaskToChange) {
  constexpr auto steps = R"([["set_field","title"], {"type":"add_button","action":{}}])";
  event.task_id = "gone";
  EXPECT_THAT(run_steps(steps),
              ElementsAre("action|failed|Set field failed|Task no longer exists",
                          "action|failed|Add button failed|Task no longer exists"));
  event.task_id.reset();
  EXPECT_THAT(run_steps(steps), ElementsAre("action|failed|Set field skipped|No task in context",
                                            "action|failed|Add button skipped|No task in context"));
}

TEST_F(Steps, SetFields) {
  EXPECT_THAT(
      run_steps(R"([["set_field","title","Hi {{payload.name}}"], ["set_field","dueAt","1.9"],
                            ["notify",null,"{{task.title}} at {{task.dueAt}}"]])"),
      ElementsAre("action|ok|Set title|Hi Ada", "action|ok|Set dueAt|1.9",
                  "action|ok|Notified|Hi Ada at 1"));
  EXPECT_THAT(orvi.events("orvi:notify"), ElementsAre("Hi Ada at 1"));

  const Time before = now_ms();
  run_steps(R"([["set_field","dueInMinutes","{{payload.n}}"]])");
  EXPECT_GE(task()["dueAt"], before + 180'000);
  EXPECT_LE(task()["dueAt"], now_ms() + 180'000);
  run_steps(R"([["set_field","dueInMinutes",null]])");
  EXPECT_EQ(task()["dueAt"], nullptr);
}

TEST_F(Steps, CreateATaskThatLaterStepsWorkOn) {
  run_steps(R"([{"type": "create_task", "title": " ", "priority": "urgent", "sourceId": "s-email",
                 "dueAt": "{{nope}}", "dueInMinutes": 5}, ["set_field", "body", "mine"]])");
  EXPECT_THAT(task(), HasMembers(R"({"title": "Automation task", "priority": "normal",
                                     "sourceLabel": "Email inbox", "dueAt": null, "body": "mine"})"));
}

TEST_F(Steps, AddAButtonOrReplaceItInPlace) {
  run_steps(R"([
    {"type": "add_button", "action": {"id": "copy-order", "value": "{{payload.n}}",
     "data": "{{nope}}", "event": "e.{{payload.name}}", "request": {"url": "/{{payload.n}}"}}},
    {"type": "add_button", "action": {"label": "New"}}])");
  const Json buttons = task()["actions"];
  ASSERT_EQ(buttons.size(), 4);
  EXPECT_THAT(buttons[1], HasMembers(R"({"id": "copy-order", "label": "Action", "value": 3,
      "data": null, "event": "e.Ada", "captured": {"n": 3, "name": "Ada"}})"));
  EXPECT_EQ(buttons[1]["request"]["url"], "/3");
  EXPECT_EQ(buttons[3]["id"].get<std::string>().size(), 36);
}

}  // namespace
}  // namespace orvi
