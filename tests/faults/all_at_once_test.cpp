// Every road into the data at the same time; mostly for ThreadSanitizer to watch.

#include <thread>

#include "json/write.h"
#include "support/test_app.h"
#include "support/webhook_client.h"
#include "support/websocket_peer.h"

namespace orvi {
namespace {

constexpr int rounds_per_road = 25;
constexpr int module_runs = 5;

// Sets up one module, one webhook source and one relay connection, so that each road has its own
// way in. The helpers run on many threads at once and wait for each answer, so a refused step
// fails the test.
class AllAtOnce : public testing::Test {
 protected:
  AllAtOnce() {
    const Path module = orvi.folders.data / "modules/m/1";
    write_file(module / "module.json", R"({"schema": 1, "id": "m", "name": "M", "version": "1",
        "runtime": "python", "entry": "main.py", "targetSourceId": "s-agent",
        "schedule": {"seconds": 0}})");
    write_file(module / "main.py", R"(for _ in range(5): print('{"title": "urgent module"}'))");
    must(orvi.call("module_set_enabled", {{"id", "m"}, {"enabled", true}}));
    must(orvi.call("save_source", {{"input", {{"id", "s-email"}, {"token", ""}}}}));
    must(orvi.call("relay_start", {{"url", relay.url()}, {"channel", ""}, {"token", "t"}}));
    // The first frame must not be sent before the connection is open.
    relay.await("opened");
  }

  // The task has to be stored before its signal can resolve it, so the second post waits for the
  // reply to the first.
  void post_and_resolve(const std::string& signal) {
    const Json payload = {{"title", "urgent webhook"}, {"signalId", signal}};
    EXPECT_EQ(post(orvi.webhook_url("/ingest/s-email"), to_compact(payload)).status, 201);
    EXPECT_EQ(post(orvi.webhook_url("/signals/" + signal)).status, 200);
  }

  void send_frame(int round) {
    // The round doubles as the index of the expected reply, so only one thread may send frames.
    relay.order("text", R"({"type": "event", "event": "e", "sourceId": "s-whatsapp",
                            "payload": {"title": "urgent relay"}})");
    EXPECT_EQ(parsed(relay.message(round))["detail"], "ingested");
  }

  void snooze_and_look() {
    must(orvi.call("trigger_action", {{"taskId", "task-refund-8841"}, {"actionId", "snooze15"}}));
    for (const char* command : {"get_state", "export_data", "modules_list", "relay_status"}) {
      must(orvi.call(command));
    }
  }

  template <class Step>
  void start_road(int rounds, Step step) {
    // The step is copied into the thread, because the caller's lambda is gone before the thread
    // ends.
    roads.emplace_back([=] {
      for (int round = 0; round < rounds; ++round) step(round);
    });
  }

  // Members are destroyed in reverse order: the threads are joined first, then the application
  // goes, and the relay it talks to goes last.
  WebSocketPeer relay;
  TestApp orvi;
  std::vector<std::jthread> roads;
};

TEST_F(AllAtOnce, NoTaskAndNoChangeIsLost) {
  const Time due_before = orvi.data()->tasks.back()->due_at.value();
  // The client's letter keeps signal ids apart: a0 to a24 and b0 to b24.
  for (const std::string client : {"a", "b"}) {
    start_road(rounds_per_road, [=, this](int n) { post_and_resolve(client + std::to_string(n)); });
    start_road(rounds_per_road, [this](int) { snooze_and_look(); });
  }
  start_road(rounds_per_road, [this](int round) { send_frame(round); });
  start_road(module_runs, [this](int) { must(orvi.call("module_run_now", {{"id", "m"}})); });
  // Destroying a jthread joins it, so all roads have ended before the restart.
  roads.clear();

  orvi.restart();
  const Snapshot stored = orvi.data();
  std::map<std::string, int> escalated;
  for (const auto& task : stored->tasks) {
    if (task->actions.back().id == "ack") ++escalated[task->title + ", " + task->status];
  }
  // The map sorts its keys, hence the alphabetical order. Each module run prints five titles, so 5
  // runs give 25 tasks; the relay adds 25 and the two webhook clients 50.
  EXPECT_THAT(escalated, ElementsAre(std::pair("urgent module, open", 5 * module_runs),
                                     std::pair("urgent relay, open", rounds_per_road),
                                     std::pair("urgent webhook, done", 2 * rounds_per_road)));
  // Two threads snooze 25 times by 15 minutes, so one lost update would leave less than 750
  // minutes. The snoozed task must still be last, with new ones ahead of it.
  EXPECT_EQ(stored->tasks.back()->due_at, add_minutes(due_before, 2 * rounds_per_road * 15));
}

}  // namespace
}  // namespace orvi
