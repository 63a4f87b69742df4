#include "relay/frames.h"

#include "json/write.h"
#include "relay_fixture.h"

namespace orvi {
namespace {

/// An application whose only rule tells the page what each event looked like.
class RelayFrames : public testing::Test {
 protected:
  RelayFrames() {
    use_rules(test, R"([{"id": "spy", "actions": [{"type": "notify",
        "message": "{{event.kind}}|{{event.sourceId}}|{{task.title}}|{{payload}}"}]}])");
  }

  /// The answer to an event frame with these further members, as "ok detail" or "failed detail".
  std::string answer(std::string_view members) {
    const RelayAck ack =
        handle_relay_frame(test.app(), fmt::format(R"({{"type": "event", {}}})", members)).value();
    return (ack.ok ? "ok " : "failed ") + ack.detail;
  }

  void raise_signal(std::string_view payload) {
    ASSERT_EQ(answer(fmt::format(R"("event": "e", "sourceId": "s-agent", "payload": {})", payload)),
              "ok ingested");
  }

  std::string last_seen_by_rules() { return test.events("orvi:notify").back().get<std::string>(); }
  Shared<Task> newest_task() { return test.data()->tasks.front(); }

  TestApp test;
};

TEST_F(RelayFrames, WhatIsNoEventFrameGetsNoAnswer) {
  for (const std::string& text :
       {std::string(), std::string("{"), std::string("\"\xFF\""), nested_arrays(100'000),
        std::string(R"(["event"])"), std::string(R"({"type": "ping"})"),
        std::string(R"({"type": "Event", "event": "e"})"), std::string(R"({"event": "e"})")}) {
    EXPECT_FALSE(handle_relay_frame(test.app(), text)) << text.substr(0, 40);
  }
  EXPECT_THAT(test.events("orvi:notify"), IsEmpty());
}

TEST_F(RelayFrames, TheAnswerNamesTheRequestUnlessTheEventHasNoName) {
  const auto ack_text = [&](const char* frame) {
    return to_compact(handle_relay_frame(test.app(), frame).value());
  };
  EXPECT_EQ(ack_text(R"({"type": "event", "event": "e", "requestId": " r1 "})"),
            R"({"detail":"dispatched","ok":true,"requestId":" r1 ","type":"ack"})");
  EXPECT_EQ(ack_text(R"({"type": "event", "event": "e", "requestId": 7})"),
            R"({"detail":"dispatched","ok":true,"requestId":"","type":"ack"})");
  EXPECT_EQ(ack_text(R"({"type": "event", "event": " ", "requestId": "r2"})"),
            R"({"detail":"event name is empty","ok":false,"requestId":"","type":"ack"})");
}

TEST_F(RelayFrames, AFrameWithoutASourceOnlyRunsTheRules) {
  const std::size_t tasks = test.data()->tasks.size();
  const char* any = R"("any")";
  for (const std::string_view source : {"null", "5", R"(" ")", R"(" null ")", any}) {
    EXPECT_EQ(answer(fmt::format(R"("event": " built ", "sourceId": {})", source)),
              "ok dispatched");
    EXPECT_EQ(last_seen_by_rules(), source == any ? "built|any||{}" : "built|||{}") << source;
  }
  EXPECT_EQ(answer(R"("event": "built", "payload": [1])"), "ok dispatched");
  EXPECT_EQ(last_seen_by_rules(), "built|||[1]");
  EXPECT_EQ(test.data()->tasks.size(), tasks);
}

TEST_F(RelayFrames, AFrameForASourceBecomesATask) {
  use_rules(test, "[]");
  EXPECT_EQ(answer(R"("event": "e", "sourceId": " s-email ", "payload": {"title": "Hi"})"),
            "ok ingested");
  EXPECT_EQ(newest_task()->title, "Hi");
  EXPECT_EQ(newest_task()->via, "webhook");
  EXPECT_EQ(test.events("tasks:changed").size(), 1U);
}

TEST_F(RelayFrames, ATaskThatIsRefusedRunsNoRules) {
  must(change_data(test.app(), [](AppData& data) {
    find_by_id(data.sources, "s-email")->edit([](Source& source) { source.enabled = false; });
  }));
  EXPECT_EQ(answer(R"("event": "e", "sourceId": "nobody")"), "failed Unknown source");
  EXPECT_EQ(answer(R"("event": "e", "sourceId": "s-email")"), "failed Source is disabled");
  test.files.fail_when([](ReplaceStep, const Path&) { return true; });
  EXPECT_THAT(answer(R"("event": "e", "sourceId": "s-agent")"),
              StartsWith("failed Could not save incoming task: "));
  EXPECT_THAT(test.events("orvi:notify"), IsEmpty());
}

TEST_F(RelayFrames, ASignalIsAcknowledgedAndResolvedUnderTheNameThatWasSent) {
  raise_signal(R"({"signalId":"g","title":"T"})");
  EXPECT_EQ(last_seen_by_rules(), R"(webhook.received|s-agent|T|{"signalId":"g","title":"T"})");

  const std::vector<std::pair<std::string, std::string>> steps = {
      {"signal.ack", "in_progress"},
      {"signal.acknowledged", "in_progress"},
      {"signal.resolved", "done"},
  };
  for (const auto& [event, status] : steps) {
    EXPECT_EQ(answer(fmt::format(R"("event": "{}", "sourceId": "ignored",
                                    "payload": {{"signalId": " g ", "outcome": "yes"}})",
                                 event)),
              "ok signal updated");
    EXPECT_EQ(newest_task()->status, status);
    EXPECT_EQ(last_seen_by_rules(), event + R"(|s-agent|T|{"outcome":"yes","signalId":"g"})");
  }
  EXPECT_EQ(answer(R"("event": "signal.ack", "payload": {"signalId": "g"})"),
            "failed Unknown or already closed signal");
  EXPECT_EQ(answer(R"("event": "signal.ack", "payload": {"signalId": 5})"),
            "failed Missing signalId");
}

TEST_F(RelayFrames, ASignalFrameSweepsFirstAndThePageHearsOfIt) {
  raise_signal(R"({"signalId": "g", "meta": {"expiresAt": 1}})");
  const std::string_view resolve = R"("event": "signal.resolved", "payload": {"signalId": "g"})";
  test.files.fail_when([](ReplaceStep, const Path&) { return true; });
  EXPECT_THAT(answer(resolve), HasSubstr("injected fault"));

  test.files.heal();
  const std::size_t told = test.events("tasks:changed").size();
  EXPECT_EQ(answer(resolve), "failed Unknown or already closed signal");
  EXPECT_EQ(bool_member(newest_task()->meta, "expired"), true);
  EXPECT_EQ(test.events("tasks:changed").size(), told + 1);
}

}  // namespace
}  // namespace orvi
