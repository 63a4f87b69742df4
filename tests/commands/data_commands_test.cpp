#include <latch>

#include "json/write.h"
#include "support/http_peer.h"
#include "support/test_app.h"

namespace orvi {
namespace {

class DataCommands : public testing::Test {
 protected:
  Json run(std::string_view command, std::string_view arguments = "{}") {
    return must(orvi.call(command, parsed(arguments)));
  }

  std::string refusal(std::string_view command, std::string_view arguments = "{}") {
    return error_of(orvi.call(command, parsed(arguments)));
  }

  static std::vector<std::string> ids_of(const Json& list) {
    std::vector<std::string> ids;
    for (const Json& item : list) ids.push_back(item["id"].get<std::string>());
    return ids;
  }

  TestApp orvi;
};

TEST_F(DataCommands, BadCallsAreRefusedBeforeAnyWork) {
  EXPECT_EQ(refusal("get_state "), "Command get_state  not found");
  EXPECT_EQ(refusal("update_task"),
            "invalid args `id` for command `update_task`: "
            "command update_task missing required key id");
  EXPECT_THAT(refusal("update_task", R"({"id": "x"})"), StartsWith("invalid args `patch`"));
  EXPECT_THAT(refusal("reorder_rules", R"({"ids": [5]})"),
              StartsWith("invalid args `ids` for command `reorder_rules`: invalid type"));
}

TEST_F(DataCommands, ThoseThatWaitHoldUpNoOthers) {
  std::latch release(1);
  const HttpPeer slow([&](const IncomingRequest&) { return release.wait(), HttpReply{}; });
  Json rule = parsed(R"({"actions": [{"type": "http_request"}],
                         "conditions": [["event.kind", "neq", "http.response"]]})");
  rule["actions"][0]["request"]["url"] = slow.url();
  must(orvi.call("save_rule", {{"input", rule}}));

  std::future<Result<Json>> waiting[] = {
      orvi.send("create_task", {{"input", nullptr}}),
      orvi.send("test_source", {{"sourceId", "s-email"}}),
      orvi.send("trigger_action", {{"taskId", "task-refund-8841"}, {"actionId", "snooze15"}}),
      orvi.send("fetch_ai_models", {{"baseUrl", slow.url()}, {"apiKey", ""}}),
  };
  EXPECT_TRUE(eventually([&] { return slow.requests().size() == 4; }, std::chrono::seconds(7)));
  for (int n = 1; n <= 20; ++n) {
    orvi.send("update_task", {{"id", "task-refund-8841"}, {"patch", {{"dueAt", n}}}});
  }
  EXPECT_EQ(run("get_state")["tasks"].back()["dueAt"], 20) << "the others keep their order";
  release.count_down();
  for (auto& answer : waiting) answer.wait();
}

TEST_F(DataCommands, TasksAreCreatedChangedAndDeleted) {
  run("save_rule", R"({"input": {"event": "task.created",
      "actions": [["set_field", "body", "{{payload}} {{event.sourceId}}"]]}})");
  EXPECT_EQ(run("create_task", R"({"input": {"title": "T"}})")["tasks"][0]["body"],
            R"({"priority":"normal","title":"T"} )");
  EXPECT_EQ(run("update_task", R"({"id": "nope", "patch": {}})")["tasks"].size(), 7);
  EXPECT_EQ(run("delete_task", R"({"id": "task-refund-8841"})")["tasks"].size(), 6);
  EXPECT_EQ(run("delete_tasks_by_source", R"({"sourceId": "s-email"})")["tasks"].size(), 5);
  EXPECT_EQ(run("delete_source", R"({"id": "s-agent"})")["tasks"].size(), 5);
  EXPECT_EQ(orvi.data()->sources.size(), 4);
}

TEST_F(DataCommands, SourcesAreSavedLenientlyAndTested) {
  const Json fresh = run("save_source", R"({"input": {"channel": "Email"}})")["sources"][5];
  EXPECT_THAT(fresh, HasMembers(R"({"label": "New source", "channel": "other", "enabled": true})"));
  EXPECT_THAT(fresh["token"].get<std::string>(), StartsWith("orvi_"));
  EXPECT_THAT(run("save_source", R"({"input": {"id": "s-email", "channel": "Email", "token": "",
                  "enabled": false, "triggers": 1, "actions": []}})")["sources"][1],
              HasMembers(R"({"label": "Email inbox", "channel": "email", "token": "",
                             "triggers": [], "actions": []})"));

  EXPECT_EQ(refusal("test_source", R"({"sourceId": "s-email"})"), "Source is disabled");
  EXPECT_EQ(refusal("test_source", R"({"sourceId": "nope"})"), "Unknown source");
  EXPECT_THAT(run("test_source", R"({"sourceId": "s-whatsapp"})")["tasks"][0],
              HasMembers(R"({"title": "Webhook test → WhatsApp", "priority": "high"})"));
  EXPECT_EQ(orvi.events("tasks:changed").size(), 1);
}

TEST_F(DataCommands, RulesAreSavedLenientlyAndReordered) {
  EXPECT_THAT(run("save_rule", R"({"input": {"id": "x", "name": " ", "event": " e ",
                  "sourceId": "s ", "match": "ANY", "actions": [1]}})")["rules"][4],
              HasMembers(R"({"id": "x", "name": "Untitled rule", "event": "e", "sourceId": "s",
                             "match": "all", "actions": []})"));
  EXPECT_THAT(run("save_rule", R"({"input": {"id": "x", "name": "", "event": " ",
                  "sourceId": " any "}})")["rules"][4],
              HasMembers(R"({"name": "", "event": "e", "sourceId": null})"));
  run("delete_rule", R"({"id": "r-urgent-words"})");
  EXPECT_THAT(ids_of(run("reorder_rules", R"({"ids": ["x", "?", "r-ack-close", "x"]})")["rules"]),
              ElementsAre("x", "r-ack-close", "r-vip-email", "r-refund-approved"));
}

TEST_F(DataCommands, ADryRunSummarisesAndChangesNothing) {
  const auto test = [&](const char* rule, const char* payload) {
    return orvi.call("test_rule", {{"rule", parsed(rule)}, {"payload", payload}});
  };
  constexpr auto rule = R"({"name": "R", "sourceId": "s", "conditions": [["payload.a", "eq", 1]],
    "actions": [["notify", null, "unused"], ["set_field", "body", "{{payload}}"], ["create_task"],
                {"type": "http_request", "request": {"url": "/{{app.port}}"}}, ["add_button"], ["x"]]})";
  EXPECT_EQ(must(test(rule, R"({"a": 1})")), parsed(R"json({
    "matched": true, "rule_name": "R", "actions_would_fire": 6, "error": null,
    "action_summaries": ["notify: ", "set_field body = {\"a\":1}", "create_task: New task",
                         "http_request: /0", "add_button: ?", "x: (rendered)"]})json"));
  EXPECT_EQ(must(test(rule, "{}"))["action_summaries"][0], "Conditions did not match");
  EXPECT_EQ(must(test(R"({"enabled": false})", "{}"))["action_summaries"][0], "Rule is disabled");
  EXPECT_THAT(error_of(test(rule, "{")), StartsWith("Invalid JSON payload: "));
  EXPECT_THAT(orvi.activity(), IsEmpty());
}

TEST_F(DataCommands, AnImportIsCheckedAndMigrated) {
  const auto import = [&](const char* text) { return orvi.call("import_data", {{"json", text}}); };
  EXPECT_THAT(error_of(import("nope")), StartsWith("Invalid backup JSON: "));
  EXPECT_EQ(error_of(import("{}")), "Backup appears invalid (missing settings)");
  EXPECT_EQ(error_of(import("[]")), "Backup appears invalid (missing settings)");
  EXPECT_EQ(orvi.data()->tasks.size(), 6);

  const Json data = must(import(R"({"version": 1, "settings": {"aiApiKey": "plain"}})"));
  EXPECT_THAT(ids_of(data["tasks"]), ElementsAre("task-refund-8841"));
  EXPECT_EQ(data["settings"]["aiApiKey"], "plain");
}

// Saving a rule replaces the rule of its id, which must not be another one.
TEST_F(DataCommands, ARuleThatRepeatsAnIdGetsANewOneAtImportAndAtLoad) {
  const std::string backup = R"({"version": 2, "settings": {}, "rules": [
      {"name": "A"}, {"name": "B"}, {"id": "r", "name": "C"}, {"id": "r", "name": "D"}]})";
  const auto expect_distinct = [](const std::vector<std::string>& ids) {
    EXPECT_THAT(ids, ElementsAre("", StartsWith("rule-"), "r", StartsWith("rule-")));
    EXPECT_NE(ids[1], ids[3]);
  };
  const std::vector<std::string> imported =
      ids_of(run("import_data", to_compact(Json{{"json", backup}}))["rules"]);
  expect_distinct(imported);
  run("save_rule", to_compact(Json{{"input", {{"id", imported[1]}, {"name", "B2"}}}}));
  EXPECT_EQ(orvi.data()->rules.size(), 4);

  write_file(orvi.data_file(), backup);
  orvi.restart();
  std::vector<std::string> loaded;
  for (const auto& rule : orvi.data()->rules) loaded.push_back(rule->id);
  expect_distinct(loaded);
  EXPECT_EQ(must(read_app_data(read_file(orvi.data_file()))).rules[3]->id, loaded[3]);
}

TEST_F(DataCommands, ModelsAreListedOrTheFailureNamed) {
  const auto fetch = [&](const std::string& base_url) {
    return orvi.call("fetch_ai_models", {{"baseUrl", base_url}, {"apiKey", " k "}});
  };
  const HttpPeer service({200, {}, R"({"data": [{"id": "b"}, {"id": "a"}, {"id": "b"}, {}, 1]})"});
  EXPECT_EQ(to_compact(must(fetch(service.url("/v1/")))), R"(["a","b"])");
  EXPECT_EQ(service.requests().at(0).target, "/v1/models");
  EXPECT_EQ(find_header(service.requests().at(0).headers, "authorization"), "Bearer k");

  EXPECT_EQ(error_of(fetch(" ")), R"(Base URL is required (received: ""))");
  EXPECT_EQ(error_of(fetch("ftp://x")), "Only http:// and https:// URLs are allowed");
  const std::pair<HttpReply, const char*> failures[] = {
      {{401}, "HTTP 401 fetching models from http://127.0.0.1:"},
      {{200, {}, "<html>"}, "Failed to parse models response: "},
      {{200, {}, "[]"}, "Response has no 'data' array"},
  };
  for (const auto& [reply, error] : failures) {
    EXPECT_THAT(error_of(fetch(HttpPeer(reply).url())), StartsWith(error));
  }
}

}  // namespace
}  // namespace orvi
