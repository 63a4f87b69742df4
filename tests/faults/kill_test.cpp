/*
 * Kills the host at random moments while several threads post tasks, then reads its data file
 * directly. Each id that was answered with 201 must be found there, with the priority the rule
 * gave it. Rounds share one home folder, so a later host starts from the file a killed one left
 * behind.
 */
#include <atomic>
#include <random>
#include <thread>

#include "json/write.h"
#include "support/checks.h"
#include "support/host_process.h"
#include "support/webhook_client.h"

namespace orvi {
namespace {

constexpr int kill_rounds = 100;
constexpr int sender_count = 3;

/// Posts urgent tasks until the server stops answering, and notes the ones it acknowledged.
void post_until_killed(const std::string& url, Guarded<std::vector<std::string>>& acknowledged) {
  // A reply whose body is no JSON object means that the server is gone, and ends the loop.
  for (WebhookReply reply; (reply = post(url, R"({"title": "urgent"})")).body.is_object();) {
    ASSERT_EQ(reply.status, 201);
    acknowledged.with(
        [&](auto& ids) { ids.push_back(reply.body["task"]["id"].get<std::string>()); });
  }
}

TEST(Killed, AtAnyMomentTheFileLoadsWithEveryAcknowledgedTask) {
  const HostHome home;
  const std::string token = must(read_app_data(read_file(home.data_file()))).sources[1]->token;
  Guarded<std::vector<std::string>> acknowledged;
  std::mt19937 random(std::random_device{}());

  for (int round = 0; round < kill_rounds && !HasFailure(); ++round) {
    HostProcess host(home);
    const std::string url = host.webhook_url("/ingest/s-email?token=" + token);
    // Every other round goes on from a board that it has to keep; the rest keep the file small.
    if (round % 2 == 0) {
      must(host.call("delete_all_tasks"));
      // Cleared together with the board, or the deleted tasks would count as lost.
      acknowledged.set({});
    }
    const std::size_t before = acknowledged.get().size();
    std::vector<std::jthread> senders;
    for (int n = 0; n < sender_count; ++n) {
      senders.emplace_back([&] { post_until_killed(url, acknowledged); });
    }
    // At least one new acknowledgement shows that posts are flowing before the kill, which then
    // falls up to 20 ms later.
    EXPECT_TRUE(eventually([&] { return acknowledged.get().size() > before; }));
    std::this_thread::sleep_for(std::chrono::microseconds(random() % 20'000));
    // The kill comes first because the senders stop only when posts fail. Joining them makes the
    // list of ids final before it is compared.
    host.kill();
    senders.clear();

    const AppData stored = must(read_app_data(read_file(home.data_file())));
    for (const std::string& id : acknowledged.get()) {
      const auto* task = find_by_id(stored.tasks, id);
      ASSERT_TRUE(task) << "lost in round " << round;
      EXPECT_EQ((*task)->priority, "critical") << "the rule's work was acknowledged too";
    }
  }
}

}  // namespace
}  // namespace orvi
