// The roads a user takes, against a real orvi-host and with curl as the sender.

#include "json/write.h"
#include "support/checks.h"
#include "support/host_process.h"
#include "support/http_peer.h"
#include "support/processes.h"

namespace orvi {
namespace {

// Each test gets a new fixture, and so its own home and freshly seeded data. `home` must stay
// above `host`: members are built in that order, and the host is given the home.
class MainRoad : public testing::Test {
 protected:
  /// Posts with the token of the e-mail source, and gives the answer.
  Json curl(std::string_view target, const std::string& body = "{}") {
    // Index 1 is the e-mail source in the order of the seeded sources. Its token is random, so it
    // has to be read from the running host.
    const auto token = state()["sources"][1]["token"].get<std::string>();
    // `--noproxy *` keeps a proxy set in the environment from catching the local call, and `-d`
    // makes it a POST.
    return parsed(run_to_end({"curl",
                              {"-sS", "--noproxy", "*", "-H", "x-orvi-token: " + token, "-d", body,
                               host.webhook_url(target)}})
                      .output);
  }

  Json state() { return must(host.call("get_state")); }

  Json click(const Json& task_id, const char* button) {
    return must(host.call("trigger_action", {{"taskId", task_id}, {"actionId", button}}));
  }

  void add_rule(std::string_view rule) { must(host.call("save_rule", {{"input", parsed(rule)}})); }
  void set_settings(const Json& patch) { must(host.call("set_settings", {{"patch", patch}})); }

  HostHome home;
  HostProcess host{home};
};

// Runs two sample rules in a chain. The word in the title raises the priority and adds the button;
// the click emits `task.acknowledged`, and the second rule closes the task within the same call,
// so the reply already shows it done.
TEST_F(MainRoad, AnUrgentPostComesBackCriticalAndItsButtonClosesIt) {
  const Json task = curl("/ingest/s-email", R"({"title": "URGENT: server down"})")["task"];
  EXPECT_EQ(task["priority"], "critical");
  EXPECT_EQ(task["actions"].back()["label"], "Acknowledge");

  const Json reply = click(task["id"], "ack");
  EXPECT_EQ(reply["toast"], "Event sent · task.acknowledged");
  EXPECT_EQ(reply["data"]["tasks"][0]["status"], "done");
  EXPECT_THAT(host.events("orvi:notify"), ElementsAre("Urgent → escalated: URGENT: server down",
                                                      "Acknowledged · URGENT: server down"));
}

// Follows a signal to each of its ends. An acknowledgement moves the task on but leaves the signal
// open, since it can still be resolved afterwards.
TEST_F(MainRoad, ASignalIsAcknowledgedResolvedOrLeftToExpire) {
  curl("/ingest/s-email", R"({"signalId": "a"})");
  EXPECT_EQ(curl("/signals/a/ack")["task"]["status"], "in_progress");
  EXPECT_EQ(curl("/signals/a/resolve", R"({"outcome": "ok"})")["task"]["meta"]["outcome"], "ok");

  curl("/ingest/s-email", R"({"signalId": "b", "ttlSeconds": 0.05})");
  // The time to live is 50 ms and expiry happens in the background, so the state is polled. The
  // newest task is at the front.
  EXPECT_TRUE(eventually([&] { return state()["tasks"][0]["meta"].contains("expired"); }));
  EXPECT_EQ(curl("/signals/b")["error"], "Unknown or already closed signal");
}

TEST_F(MainRoad, ApprovingTheRefundMakesTheFinanceTask) {
  // The button's URL is built from `app.port`, so the setting must hold the port on which this
  // host really listens.
  set_settings({{"webhookPort", host.webhook_port()}});
  const Json reply = click("task-refund-8841", "approve");
  EXPECT_EQ(reply["toast"], "Refund approved");
  // The refund task was seeded last and stays at the back, while the finance task that the rule
  // makes goes to the front.
  EXPECT_EQ(reply["data"]["tasks"].back()["status"], "done");
  EXPECT_THAT(reply["data"]["tasks"][0], HasMembers(R"({"title": "Finance · process refund #8841",
    "body": "Approved in Orvi for Sample Customer — €74.5. Send the refund, then mark this done."})"));
}

TEST_F(MainRoad, AnAiStepSetsThePriority) {
  // The model's answer is JSON inside a JSON string, hence the double escaping. The step has to
  // parse `content` before `response.priority` means anything.
  const HttpPeer service(
      {200, {}, R"({"choices": [{"message": {"content": "{\"priority\": \"low\"}"}}]})"});
  set_settings({{"aiBaseUrl", service.url("/v1")}});
  add_rule(R"({"event": "webhook.received", "actions": [{"type": "ai_decide", "prompt": "Rate it",
               "onSuccess": [["set_field", "priority", "{{response.priority}}"]]}]})");
  // The e-mail source gives "normal" by default, so "low" can only have come from the step.
  EXPECT_EQ(curl("/ingest/s-email")["task"]["priority"], "low");
}

TEST_F(MainRoad, AChainStopsAtTheLoopGuard) {
  // A rule without an event runs on the post and then on its own "echo" as well, so it would go on
  // for ever. The sender still gets a normal answer, and the stop shows up as the newest activity.
  add_rule(R"({"actions": [{"type": "emit_event", "event": "echo"}]})");
  EXPECT_EQ(curl("/ingest/s-email")["ok"], true);
  EXPECT_EQ(state()["activity"][0]["title"], "Loop guard stopped a chain");
}

TEST_F(MainRoad, ABackupRoundTripsWithNoSecretInIt) {
  set_settings({{"aiApiKey", "hush-key"}, {"relayToken", "hush-token"}});
  // Taken after the secrets are set, so the import at the end is compared with a state that had
  // them. Deleting the tasks and clearing the key in between gives the import something to
  // restore.
  const Json before = state();
  const Json backup = must(host.call("export_data"));
  EXPECT_THAT(backup.get<std::string>(), Not(HasSubstr("hush-")));

  must(host.call("delete_all_tasks"));
  set_settings({{"aiApiKey", ""}});
  EXPECT_EQ(must(host.call("import_data", {{"json", backup}})), before);
  EXPECT_EQ(host.finish(), 0);
}

}  // namespace
}  // namespace orvi
