/*
 * Clicks a card's button through the `trigger_action` command and checks the toast, the card's
 * status and the activity log. The fixture installs a Python connector that executes the clicked
 * task's body, so each script travels inside the task. `start_click` replaces the whole task list
 * and returns a future; `click` waits for it and flattens the result into "toast|status" or the
 * bare error. Settings and enabled instances carry over between the clicks of a test, while the
 * card is written anew as open each time.
 */
#include "json/write.h"
#include "modules/module_fixture.h"
#include "support/processes.h"

namespace orvi {
namespace {

/// The connector runs the body of the task it is given, so each case brings its own behaviour.
class ChannelAction : public ModuleFixture {
 protected:
  ChannelAction() { set_up(connector()); }

  static std::string connector(std::string_view changes = "{}") {
    Json patch = parsed(R"({"config": [{"key": "t", "label": "T", "type": "secret"}], "actions": [
        {"id": "reply", "label": "Reply"}, {"id": "close", "label": "Close", "closesCard": true}]})");
    patch.merge_patch(parsed(changes));
    return python_package("exec(json.loads(os.environ['ORVI_ACTION_TASK'])['body'])",
                          to_compact(patch));
  }

  // Returns while the script may still be at work, so a test can stop the run or delete the card
  // meanwhile.
  std::future<Result<Json>> start_click(const Json& action, const std::string& script) {
    const Task task{
        .id = "t",
        .body = script,
        .source_id = "s-agent",
        .status = "open",
        .actions = {{"b", "Button", "channel_action", std::optional<Json>(std::in_place, action)}}};
    must(change_data(orvi.app(), [&](AppData& data) { data.tasks = {task}; }));
    return orvi.send("trigger_action", {{"taskId", "t"}, {"actionId", "b"}});
  }

  /// The toast and the card's status, or the error.
  std::string click(const Json& action, const std::string& script = "") {
    Result<Json> reply = start_click(action, script).get();
    if (!reply) return reply.error();
    // The status is read from the live data after the reply, so it shows what the click really
    // left behind. `at(0)` needs the card to exist still.
    return *text_member(*reply, "toast") + "|" + orvi.data()->tasks.at(0)->status;
  }
};

TEST_F(ChannelAction, FollowsTheLastLineOfTheReplyAndElseTheDeclaration) {
  // Only "close" declares `closesCard`. In the first case the later 'done' beats 'keep', and the
  // blank line after it does not count as the last. 'Done' is not a known value, so the
  // declaration decides and the card stays open. The 9 MiB line is skipped because another
  // follows, and the message 5 is no string, so the default toast appears. 'working' is not JSON,
  // so "close" closes the card.
  const std::array<const char*, 3> cases[] = {
      {"reply", "say({'card': 'keep'}); say({'message': 'Sent', 'card': 'done'}); print(' ')",
       "Sent|done"},
      {"reply", "say({'message': 'Sent', 'card': 'Done'})", "Sent|open"},
      {"reply", "print('x' * (9 << 20)); say({'message': 5})", "Action completed|open"},
      {"close", "say({'message': '', 'card': 'keep'})", "|open"},
      {"close", "say({'card': 'keep'}); print('working')", "Action completed|done"},
      {"close", "say({'message': os.environ['ORVI_ACTION']})", "close|done"},
  };
  for (const auto& [action, script, outcome] : cases) EXPECT_EQ(click(action, script), outcome);
  EXPECT_EQ(orvi.activity().back(), "action|ok|Channel action · Button|close");
  // Six clicks later the module still has no last run: actions do not count as runs.
  EXPECT_EQ(listed()["lastRunAt"], nullptr);
}

TEST_F(ChannelAction, ThatFailsSaysWhyAndLeavesTheCardOpen) {
  configure({{"t", "hunter2"}});
  // The third case shows that masking comes before cutting: 298 letters and two asterisks make 300
  // characters. Cutting first would leave the start of the secret. The limit counts characters, as
  // é takes two bytes.
  const std::pair<std::string, std::string> cases[] = {
      {"sys.exit(2)", "Close failed"},
      {"raise ValueError('bad hunter2\\r\\n ')", "Close failed: ValueError: bad ********"},
      {"sys.exit('é' * 298 + 'hunter2')", "Close failed: " + fmt::format("{:é<298}**", "")},
      {R"(sys.stdout.buffer.write(b'\xff\n{}'))",
       "Could not read the connector output: stream did not contain valid UTF-8"},
      {"say({'card': 'keep', 'message': 'x' * (9 << 20)})",
       "Could not read the connector output: the last line is longer than 8 MiB"},
  };
  for (const auto& [script, error] : cases) EXPECT_EQ(click("close", script), error);
  EXPECT_THAT(click("close", std::string(3'000'000, '#')),
              StartsWith("Could not start the connector: ORVI_ACTION_TASK is larger than"));
  EXPECT_EQ(click(5), "Channel action has no id");
  // Ids are compared exactly, so the leading space is enough to miss "close".
  EXPECT_EQ(click(" close"), "This connector does not declare that action");
  EXPECT_EQ(orvi.data()->tasks.at(0)->status, "open");
  EXPECT_EQ(orvi.activity().size(), 1U);

  set_up(connector(R"({"runtime": "declarative", "fetch": {"url": "u"}})"));
  EXPECT_EQ(click("close"), "Only Python connectors can run channel actions");
}

TEST_F(ChannelAction, IsNotHandedASettingThatDidNotOpenHere) {
  configure({{"t", "hunter2"}});
  // The setting was sealed under the former key, so after the restart it cannot be opened.
  write_file(orvi.folders.state / "secret.key", std::string(32, 'k'));
  orvi.restart();
  EXPECT_EQ(click("close", "say({'message': os.environ['ORVI_CONFIG']})"),
            "“T” was sealed on another machine or under another key — enter it again in the "
            "connector's settings");
  EXPECT_EQ(orvi.data()->tasks.at(0)->status, "open");
}

TEST_F(ChannelAction, IsNotHandedAnUndeclaredSettingThatDidNotOpenHere) {
  configure({{"t", "plain"}});
  store_unopened("gone");
  EXPECT_EQ(click("reply", "say({'message': os.environ['ORVI_CONFIG']})"), R"({"t":"plain"}|open)");
}

TEST_F(ChannelAction, PrefersAnInstanceBoundToTheChannel) {
  const auto who = [&] { return click("reply", "say({'message': os.environ['ORVI_MODULE_ID']})"); };
  // Both "z" instances and "m" end up enabled. The one bound to s-agent wins, then "m" takes over,
  // and at last only `z::s-email` is left, which does not serve this channel.
  must(install(connector(R"({"id": "z", "targetSourceId": ""})")));
  enable("z::s-email");
  enable("z::s-agent");
  EXPECT_EQ(who(), "z|open");
  enable("z::s-agent", false);
  EXPECT_EQ(who(), "m|open");
  enable("m", false);
  EXPECT_EQ(who(), "No enabled connector is attached to this channel");
}

TEST_F(ChannelAction, LeavesWhatItOpenedRunning) {
  const Orphans orphans;
  const std::string toast = click("reply", R"(
opened = subprocess.Popen(['sleep', '600'], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
say({'message': str(opened.pid)}))");
  const std::string opened(split_once(toast, "|").first);
  EXPECT_TRUE(is_alive(opened));
  orphans.end(opened);
}

TEST_F(ChannelAction, CanBeStoppedAndCopesWithACardThatWentMeanwhile) {
  const Path started = folder / "m/1.0/started";
  const std::string script =
      "open('started', 'w').close()\nwhile os.path.exists('started'): time.sleep(0.01)";

  auto clicked = start_click("close", script);
  ASSERT_TRUE(eventually([&] { return exists(started); }));
  must(call("module_stop_run"));
  EXPECT_EQ(error_of(clicked.get()), "Action stopped");
  // The stopped script never removed its marker. Left in place, it would satisfy the next wait
  // before the second script had begun.
  remove(started);

  clicked = start_click("close", script);
  ASSERT_TRUE(eventually([&] { return exists(started); }));
  must(call("delete_task", R"({"id": "t"})"));
  // Ends the script's loop, so this run finishes normally after its card is gone.
  remove(started);
  EXPECT_EQ(must(clicked.get())["toast"], "Action completed (the card was already removed)");
}

}  // namespace
}  // namespace orvi
