/*
 * Clicks task buttons through the app's commands and checks the toast, the task and what reached
 * the desktop, which is replaced by a recorder. Each `click` makes a task of its own with a single
 * button, so the cases do not disturb each other. The later tests cover order and timing: rules
 * run before the button's own work, a rendered button keeps its text, and a task may vanish in the
 * middle of a click.
 */
#include <limits>

#include "json/write.h"
#include "support/http_peer.h"
#include "support/test_app.h"

namespace orvi {
namespace {

class Buttons : public testing::Test {
 protected:
  /// Makes a task with that one button, clicks it, and gives the toast or "error: " and the error.
  std::string click(std::string_view button, Json input = {{"title", "T"}}) {
    input["actions"] = Json::array({parsed(button)});
    const Json id = must(orvi.call("create_task", {{"input", input}}))["tasks"][0]["id"];
    // The buttons are mostly written without an id, so the click asks for the empty one.
    const Result<Json> reply = orvi.call("trigger_action", {{"taskId", id}, {"actionId", ""}});
    return reply ? (*reply)["toast"].get<std::string>() : "error: " + reply.error();
  }

  void add_rule(std::string_view rule) { must(orvi.call("save_rule", {{"input", parsed(rule)}})); }

  // Returns a copy of the newest task, so a test has to call it again after each change.
  Task task() { return *orvi.data()->tasks.front(); }

  TestApp orvi;
};

TEST_F(Buttons, AnswerWithAToastOrAnError) {
  // Types are matched by exact case. A snooze value that is no number falls back to 15 minutes,
  // numeric text is trimmed and read, and a negative value counts as 0. For "emit", a blank
  // `event` is not replaced by `value`, which serves only when `event` is absent.
  const std::pair<const char*, const char*> cases[] = {
      {R"({"type":"done"})", "Marked done"},
      {R"({"type":"Done"})", "error: Unsupported action type “Done”"},
      {R"({"type":"snooze","value":"soon"})", "Snoozed 15m"},
      {R"({"type":"snooze","value":" 7.5 "})", "Snoozed 7.5m"},
      {R"({"type":"snooze","value":-5})", "Snoozed 0m"},
      {R"({"type":"snooze","value":1e21})", "Snoozed 1000000000000000000000m"},
      {R"({"type":"copy","value":{"t":"{{task.title}}"}})", "Copied"},
      {R"({"type":"emit","value":"e.{{task.title}}"})", "Event sent · e.T"},
      {R"({"type":"emit","event":" ","value":"e"})", "error: This button has no event configured"},
      {R"({"type":"request"})", "error: This button has no request configured"},
      {R"({"type":"request","request":{}})", "Request failed · Missing URL"},
      {R"({"type":"open_url","value":" tel:{{task.title}} "})", "Opened link"},
      {R"({"type":"open_url","value":"file:///etc/passwd"})", "error: Blocked URL scheme"},
      {R"({"type":"open_path","value":" /srv "})", "Opened"},
      {R"({"type":"open_path","value":" "})", "error: No file or folder to open"},
  };
  for (const auto& [button, answer] : cases) EXPECT_EQ(click(button), answer);
  EXPECT_EQ(orvi.desktop.clipboard.get(), R"({"t":"T"})");
  // Just the two accepted targets arrive, rendered and trimmed. The blocked scheme and the blank
  // path were refused before the desktop was asked.
  EXPECT_THAT(orvi.desktop.opened.get(), ElementsAre("tel:T", "/srv"));

  // The system ends a path or link at a NUL, so "/docs/../../etc/passwd\0.pdf" would open another
  // file than the one shown.
  const Json cut = {{"title", std::string("../../etc/passwd\0", 17)}};
  EXPECT_THAT(click(R"({"type":"open_path","value":"/docs/{{task.title}}.pdf"})", cut),
              EndsWith(": The path holds a NUL character"));
  EXPECT_EQ(click(R"({"type":"open_url","value":"https://a.test/{{task.title}}"})", cut),
            "error: The link holds a NUL character");
  EXPECT_EQ(error_of(orvi.call("open_external", {{"url", std::string("https://a.test/\0", 16)}})),
            "The link holds a NUL character");
  // Unchanged since the last check, so none of the three cut targets was opened.
  EXPECT_THAT(orvi.desktop.opened.get(), ElementsAre("tel:T", "/srv"));

  orvi.desktop.service_outcome.set(fail("no handler"));
  EXPECT_EQ(click(R"({"type":"open_path","value":"/x"})"), "error: Could not open /x: no handler");
  EXPECT_EQ(error_of(orvi.call("trigger_action", {{"taskId", "?"}, {"actionId", "done"}})),
            "Task not found");
  EXPECT_EQ(error_of(orvi.call("trigger_action", {{"taskId", task().id}, {"actionId", "?"}})),
            "Action not found");
}

TEST_F(Buttons, SnoozeCountsFromTheLaterOfNowAndTheDueTime) {
  const Time now = now_ms();
  // Due in an hour, so the default 15 minutes are added to that: 3,600,000 + 900,000 = 4,500,000
  // ms.
  click(R"({"type":"snooze"})", {{"dueAt", now + 3'600'000}});
  EXPECT_EQ(task().due_at, now + 4'500'000);
  // A due time long past is ignored and the count starts at the click. That is a little later than
  // `now`, hence the lower bound instead of an exact time.
  click(R"({"type":"snooze"})", {{"dueAt", 5}});
  EXPECT_GE(task().due_at, now + 900'000);
  // An endless snooze ends at the latest time there is instead of overflowing.
  click(R"({"type":"snooze","value":"inf"})");
  EXPECT_EQ(task().due_at, std::numeric_limits<Time>::max());
}

TEST_F(Buttons, TheRulesForTheClickRunFirst) {
  // The rule writes the event into the title and the button then copies the title, so "L [1]" on
  // the clipboard shows that the rule's change was visible to the button.
  add_rule(R"({"event": "interaction.clicked",
               "actions": [["set_field", "title", "{{action.label}} {{payload}}"]]})");
  click(R"({"type":"copy","label":"L","value":"{{task.title}}","captured":[1]})");
  EXPECT_EQ(orvi.desktop.clipboard.get(), "L [1]");
  // When both are given, `data` wins over `captured` as the payload. The missing label renders as
  // nothing, which leaves the leading space.
  click(R"({"type":"other","data":2,"captured":1})");
  EXPECT_EQ(task().title, " 2");
}

TEST_F(Buttons, AFailedRequestRunsItsOwnSteps) {
  const HttpPeer peer({503});
  add_rule(
      R"({"event": "http.response", "actions": [["set_field", "title", "{{payload.error}}"]]})");
  // The failure is seen in two places: the button's `onError` step gets the status in `response`,
  // and the rule for `http.response` gets the error text in its payload. Each writes a different
  // field, so neither can hide the other.
  EXPECT_EQ(click(R"({"type": "request", "request": {"url": "{{task.body}}"},
                      "errorMessage": "{{response.status}}",
                      "onError": [["set_field", "body", "{{response.status}}"]]})",
                  {{"body", peer.url()}}),
            "Request failed · HTTP 503");
  EXPECT_EQ(task().body, "503");
  EXPECT_EQ(task().title, "HTTP 503");
}

// The rule fills `payload.title` into the buttons when the task is created. That title looks like
// a template itself, so rendering it again on the click would replace its parts, the request's
// headers with the token among them. The steps in `onSuccess` are the exception: they need the
// response, which exists only after the click.
TEST_F(Buttons, ThoseThatARuleAddedAreNotRenderedAgain) {
  const HttpPeer peer({200});
  const Json request = {{"url", peer.url()},
                        {"headers", {{"Authorization", "Bearer X"}}},
                        {"body", "Re: {{payload.title}}"}};
  const Json buttons[] = {
      {{"id", "reply"},
       {"type", "request"},
       {"request", request},
       {"onSuccess", parsed(R"([["set_field", "body", "{{response.status}}"]])")}},
      {{"id", "copy"}, {"type", "copy"}, {"value", "{{payload.title}}"}},
      {{"id", "link"}, {"type", "open_url"}, {"value", "https://a.test/?q={{payload.title}}"}},
  };
  Json steps = Json::array();
  for (const Json& button : buttons) steps.push_back({{"type", "add_button"}, {"action", button}});
  add_rule(to_compact(Json{{"event", "task.created"}, {"actions", steps}}));
  const std::string title = "{{action.request.headers}} Fix {{user.name}}";
  must(orvi.call("create_task", {{"input", {{"title", title}}}}));

  const auto press = [&](const char* button) {
    must(orvi.call("trigger_action", {{"taskId", task().id}, {"actionId", button}}));
  };
  // The mark that a button is already rendered has to outlast the running app, so the same presses
  // are repeated after a restart and after an export and import.
  const std::function<void()> then[] = {
      [] {},
      [&] { orvi.restart(); },
      [&] { must(orvi.call("import_data", {{"json", must(orvi.call("export_data"))}})); },
  };
  for (const auto& step : then) {
    step();
    // Clears what the round before left in the body, so the "200" below must come from this
    // round's request.
    must(orvi.call("update_task", {{"id", task().id}, {"patch", {{"body", ""}}}}));
    for (const char* button : {"reply", "copy", "link"}) press(button);
    EXPECT_EQ(peer.requests().back().body, "Re: " + title);
    EXPECT_EQ(orvi.desktop.clipboard.get(), title);
    EXPECT_EQ(orvi.desktop.opened.get().back(), "https://a.test/?q=" + title);
    EXPECT_EQ(task().body, "200") << "the button's own steps are rendered on the click";
  }
}

TEST_F(Buttons, ATaskDeletedDuringTheClickIsReported) {
  // The rule's request is answered only after all tasks are deleted, so the task is gone by the
  // time the button's own work begins. This also needs the store to be unlocked while a rule waits
  // for its request; otherwise the deletion could not go ahead.
  const HttpPeer deleter([&](const IncomingRequest&) {
    must(orvi.call("delete_all_tasks"));
    return HttpReply{};
  });
  add_rule(R"({"event": "interaction.clicked",
               "actions": [{"type": "http_request", "request": {"url": "{{task.body}}"}}]})");
  EXPECT_EQ(click(R"({"type":"done"})", {{"body", deleter.url()}}), "error: Task no longer exists");
}

}  // namespace
}  // namespace orvi
