/*
 * Checks how tasks are built and patched from JSON that may be incomplete or mistyped, and how
 * stored data is migrated. Creation runs against the store of a TestApp, while patching and
 * migration work on plain values. Bad input has a different effect in each: creation puts a
 * default in its place, a patch keeps the old value.
 */
#include "store/tasks.h"

#include <limits>
#include <set>

#include "json/write.h"
#include "store/migration.h"
#include "support/test_app.h"

namespace orvi {
namespace {

TEST(TaskCreation, FallsBackMemberByMember) {
  // Priorities match by case, so "High" falls back to "normal", while an empty title, a null meta
  // and an empty actions list count as given. A dueAt of 5 beats dueInMinutes; 1.5 is unusable, so
  // the 1e300 minutes apply and stop at the largest 64-bit integer instead of overflowing.
  const std::pair<const char*, const char*> cases[] = {
      {"null", R"({"title":"Untitled task","priority":"normal","channel":"manual","dueAt":null,
                   "sourceId":"manual","sourceLabel":"Manual","status":"open","meta":{}})"},
      {R"({"title":"","priority":"High","channel":"sms","meta":null,"actions":[],"via":"x"})",
       R"({"title":"","priority":"normal","channel":"manual","meta":null,"actions":[],"via":"x"})"},
      {R"({"sourceId":"s-email","dueAt":5,"dueInMinutes":1})",
       R"({"sourceLabel":"Email inbox","dueAt":5})"},
      {R"({"sourceId":"","dueAt":1.5,"dueInMinutes":1e300})",
       R"({"sourceLabel":"Automation","dueAt":9223372036854775807})"},
  };
  TestApp orvi;
  for (const auto& [input, expected] : cases) {
    // The app is shared by the cases, so index 0 has to be the newest task.
    EXPECT_THAT(must(orvi.call("create_task", {{"input", parsed(input)}}))["tasks"][0],
                HasMembers(expected));
  }
  // 299 + 2 characters are cut to 300. The limit counts characters, not bytes: é takes two bytes
  // in UTF-8, so 301 bytes remain.
  const auto task = must(create_task_from_value(
      orvi.app().state.store, {{"title", std::string(299, 'x') + "éé"}, {"actions", {1}}}));
  EXPECT_EQ(task->title, std::string(299, 'x') + "é");
  EXPECT_EQ(to_compact(task->actions), to_compact(default_task_actions()));
}

// A click names its button by id, so a repeated one would run the first button of that id.
TEST(TaskCreation, GivesAButtonThatRepeatsAnIdANewOne) {
  TestApp orvi;
  const Json buttons = parsed(R"([{"label": "Approve"}, {"label": "Reject"}, {"id": "a"},
                                  {"id": "b"}, {"id": "a"}, {"id": ""}])");
  const auto task = must(create_task_from_value(orvi.app().state.store, {{"actions", buttons}}));
  std::vector<std::string> ids;
  for (const Action& button : task->actions) ids.push_back(button.id);
  // A missing id counts as "". The first "" and the first "a" stay, and their repeats get new ids.
  EXPECT_THAT(ids, ElementsAre("", Not(IsEmpty()), "a", "b", Not(IsEmpty()), Not(IsEmpty())));
  EXPECT_EQ(std::set(ids.begin(), ids.end()).size(), ids.size());
}

TEST(TaskPatch, SkipsWhatItCannotUse) {
  Task task{.title = "t", .priority = "low", .due_at = 7, .actions = default_task_actions()};
  patch_task(task, parsed(R"({"title":1,"priority":"High","dueAt":1.5,"actions":[1],"body":"b",
                              "id":"other","channel":"email"})"));
  EXPECT_THAT(task_to_value(task), HasMembers(R"({"title":"t","priority":"low","dueAt":7,"id":"",
                                                  "body":"b","channel":"email"})"));
  EXPECT_EQ(task.actions.size(), 2);
  EXPECT_TRUE(task.updated_at);

  // Unlike 1.5 and [1] above, null and an empty list are usable values: they clear what was there.
  patch_task(task, parsed(R"({"dueAt":null,"actions":[],"meta":[1]})"));
  EXPECT_THAT(task_to_value(task), HasMembers(R"({"dueAt":null,"actions":[],"meta":[1]})"));
}

TEST(TaskPatch, StampsDoneOnceAndClearsItOnReopening) {
  Task task{.status = "done", .done_at = 5};
  patch_task(task, {{"status", "done"}});
  EXPECT_EQ(task.done_at, 5);
  patch_task(task, {{"status", "in_progress"}});
  EXPECT_EQ(task.done_at, std::nullopt);
  patch_task(task, {{"status", "done"}});
  // An empty optional compares less than any number, so this fails too when no time was stamped.
  EXPECT_GT(task.done_at, 5);
}

TEST(Migration, TurnsTriggersIntoRulesAndAddsWhatIsMissingOnce) {
  AppData data = must(read_app_data(R"({
    "sources": [{"id": "s", "label": "Front desk", "triggers": [
      {"contains": " "},
      {"contains": " VIP ", "field": "title", "priority": "critical"},
      {"contains": "late", "field": "Title", "priority": "Low"}]}],
    "rules": [{"id": "r-vip-email", "name": "mine"}]})"));
  migrate_data(data);

  std::vector<std::string> ids;
  for (const auto& rule : data.rules) ids.push_back(rule->id);
  ASSERT_THAT(ids, ElementsAre("r-vip-email", "legacy-s-1", "legacy-s-2", "r-urgent-words",
                               "r-ack-close", "r-refund-approved"));
  EXPECT_EQ(data.rules[0]->name, "mine");
  EXPECT_THAT(to_value(*data.rules[1]), HasMembers(R"({
    "name": "Front desk keyword · “VIP”", "event": "webhook.received", "sourceId": "s",
    "match": "any", "conditions": [{"path": "payload.title", "op": "contains", "value": "VIP"}]})"));
  EXPECT_EQ(data.rules[1]->actions[0].value, Json("critical"));
  // "Title" is not a known field, so the keyword is looked for in two places; "title" gave a
  // single condition. Likewise "Low" is no known priority and becomes "high".
  EXPECT_EQ(data.rules[2]->conditions.size(), 2);
  EXPECT_EQ(data.rules[2]->actions[0].value, Json("high"));
  EXPECT_EQ(data.tasks.at(0)->id, "task-refund-8841");

  data.rules.clear();
  migrate_data(data);
  EXPECT_THAT(data.rules, IsEmpty()) << "what the user deletes afterwards stays deleted";
}

}  // namespace
}  // namespace orvi
