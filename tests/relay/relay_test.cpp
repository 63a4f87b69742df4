#include "relay/relay.h"

#include <latch>
#include <optional>

#include "json/write.h"
#include "relay/status.h"
#include "relay_fixture.h"
#include "support/http_peer.h"
#include "support/raw_socket.h"
#include "support/test_certificate.h"
#include "support/websocket_peer.h"

namespace orvi {
namespace {

using namespace std::chrono_literals;

constexpr RelayTiming brisk{.first_delay = 20ms, .longest_delay = 80ms, .jitter = 1ms};
constexpr RelayTiming never_again{.connect_timeout = 1h, .first_delay = 1h, .longest_delay = 1h};
constexpr std::string_view nowhere = "ws://127.0.0.1:1";

std::string event_frame(std::string_view event, std::string_view request_id) {
  return to_compact(Json{{"type", "event"}, {"event", event}, {"requestId", request_id}});
}

std::string dispatched(std::string_view request_id) {
  return fmt::format(R"({{"detail":"dispatched","ok":true,"requestId":"{}","type":"ack"}})",
                     request_id);
}

class RelayClient : public testing::Test {
 protected:
  RelayStatus status() { return snapshot_relay_status(test.app()); }

  /// The relay's activity entries with that title, oldest first, once there are `count` of them.
  std::vector<LogEntry> await_entries(std::string_view title, std::size_t count = 1) {
    std::vector<LogEntry> found;
    const bool came = eventually([&] {
      found.clear();
      for (const Snapshot data = test.data(); const auto& entry : data->activity) {
        if (entry->kind == "relay" && entry->title == title) found.insert(found.begin(), *entry);
      }
      return found.size() >= count;
    });
    if (!came) throw std::runtime_error(testing::PrintToString(test.activity()));
    return found;
  }

  /// What the page has heard since the set-up, without repeats.
  std::vector<std::string> phases_heard() {
    std::vector<std::string> phases;
    for (const Json& heard : test.events("relay:status")) {
      std::string phase = "stopped";
      if (bool_member(heard, "connecting") == true) phase = "connecting";
      if (bool_member(heard, "connected") == true) phase = "connected";
      if (phases.empty() || phases.back() != phase) phases.push_back(phase);
    }
    return phases;
  }

  TestApp test;
};

TEST(RelayUrl, NamesTheChannelOnAWebSocketScheme) {
  const std::vector<std::array<std::string_view, 3>> cases = {
      {" https://r.test/ ", " ops ", "wss://r.test/ws/ops"},
      {"http://r.test//", " ", "ws://r.test/ws/alpha"},
      {"wss://r.test/ws/ops/", "ops", "wss://r.test/ws/ops"},
      {"ws://r.test/ws/other", "ops", "ws://r.test/ws/other/ws/ops"},
      {"HTTPS://r.test", "ops", "HTTPS://r.test/ws/ops"},
      {"", "", "/ws/alpha"},
  };
  for (const auto& [base, channel, url] : cases) EXPECT_EQ(relay_channel_url(base, channel), url);
}

TEST(RelayBackoff, DoublesUpToThirtySecondsAndStartsOver) {
  Backoff backoff({});
  for (const auto wait : {1s, 2s, 4s, 8s, 16s, 30s, 30s}) EXPECT_EQ(backoff.next_wait(5'000), wait);
  backoff.reset();
  EXPECT_EQ(backoff.next_wait(5'999), 1'499ms);
}

TEST_F(RelayClient, ThePageStartsUsesAndStopsItOverTls) {
  const TestCertificate certificate("localhost");
  certificate.trust();
  const WebSocketPeer server(0, certificate.file());
  EXPECT_TRUE(must(test.call("relay_start", {{"url", server.url("https://ada:pw@localhost")},
                                             {"channel", "ops"},
                                             {"token", " s3cret\n"}}))
                  .is_null());
  EXPECT_EQ(text_member(server.await("opened"), "path"), "/ws/ops");
  EXPECT_EQ(text_member(server.await("opened"), "token"), "Bearer s3cret");

  server.order("text", "not JSON");
  server.order("text", R"({"type": "event", "event": "mail", "sourceId": "s-email",
                           "requestId": "r1", "payload": {"title": "Urgent: call"}})");
  EXPECT_EQ(server.message(0), R"({"detail":"ingested","ok":true,"requestId":"r1","type":"ack"})");
  EXPECT_EQ(test.data()->tasks.front()->priority, "critical") << "the rules ran before the answer";
  EXPECT_EQ(test.activity().front(),
            "relay|ok|Relay connected|" + server.url("wss://ada:********@localhost") + "/ws/ops");

  must(test.call("relay_stop"));
  server.await("closed");
  EXPECT_THAT(phases_heard(), ElementsAre("stopped", "connecting", "connected", "stopped"));
  EXPECT_EQ(to_compact(must(test.call("relay_status"))),
            fmt::format(R"({{"connected":false,"connecting":false,"lastConnectAt":{},)"
                        R"("lastError":null,"url":""}})",
                        status().last_connect_at.value()));
}

TEST_F(RelayClient, StartsWithTheProgramOnlyWhenEnabledAndConfigured) {
  const WebSocketPeer server;
  const auto runs_with = [&](bool enabled, const std::string& url, const char* token) {
    must(change_data(test.app(), [&](AppData& data) {
      data.settings.relay_enabled = enabled;
      data.settings.relay_url = url;
      data.settings.relay_token = token;
    }));
    test.restart();
    const RelayStatus now = status();
    EXPECT_EQ(now.url, url);
    return now.connecting || now.connected;
  };
  EXPECT_FALSE(runs_with(false, server.url(), "t"));
  EXPECT_FALSE(runs_with(true, " ", "t"));
  EXPECT_FALSE(runs_with(true, server.url(), " "));
  EXPECT_TRUE(runs_with(true, server.url(), "t"));
  EXPECT_EQ(text_member(server.await("opened"), "token"), "Bearer t");
}

TEST_F(RelayClient, FollowsASavedChangeOfItsOwnSettingsAndNoOther) {
  const WebSocketPeer server;
  const auto set = [&](Json patch) { return test.call("set_settings", {{"patch", patch}}); };
  const auto opened = [&](std::size_t index, const char* key) {
    return text_member(server.await("opened", index), key);
  };
  must(set({{"relayEnabled", true}, {"relayUrl", server.url()}, {"relayToken", "one"}}));
  EXPECT_EQ(opened(0, "token"), "Bearer one");
  must(set({{"relayToken", "two"}}));
  EXPECT_EQ(opened(1, "token"), "Bearer two");
  must(set({{"relayChannel", "ops"}}));
  EXPECT_EQ(opened(2, "path"), "/ws/ops");
  must(set({{"relayUrl", server.url() + "/v2"}}));
  EXPECT_EQ(opened(3, "path"), "/v2/ws/ops");

  ASSERT_TRUE(eventually([&] { return status().connected; }));
  const std::vector<std::string> heard = phases_heard();
  must(set({{"relayChannel", " ops "}, {"aiModel", "another"}}));
  test.files.fail_when([](ReplaceStep, const Path&) { return true; });
  EXPECT_FALSE(set({{"relayEnabled", false}}));
  EXPECT_EQ(phases_heard(), heard);

  test.files.heal();
  must(set({{"relayEnabled", false}}));
  EXPECT_EQ(phases_heard().back(), "stopped");
  server.await("closed", 3);
}

TEST_F(RelayClient, ComesBackAfterTheServerWasKilled) {
  std::optional<WebSocketPeer> server(std::in_place);
  const std::uint16_t port = server->port();
  Relay relay(test.app(), brisk);
  relay.start_relay(server->url(), "", " ");
  EXPECT_TRUE(server->await("opened").at("token").is_null());
  await_entries("Relay connected");

  server.reset();
  EXPECT_EQ(await_entries("Relay disconnected").front().detail, "reconnecting…");
  const auto failures = await_entries("Relay connection failed", 3);
  EXPECT_GE(failures[2].at - failures[1].at, 80) << "the waits grow";
  EXPECT_EQ(status().last_error, failures[0].detail);

  server.emplace(port);
  server->await("opened");
  server->order("text", event_frame("e", "back"));
  EXPECT_EQ(server->message(0), dispatched("back"));
  EXPECT_FALSE(status().last_error);
  EXPECT_THAT(phases_heard(),
              ElementsAre("stopped", "connecting", "connected", "connecting", "connected"));
}

TEST_F(RelayClient, AGoodConnectionStartsTheWaitsOver) {
  // Were the waits to go on growing, the twelfth alone would outlast the peer's patience.
  const WebSocketPeer server;
  Relay relay(test.app(), {.first_delay = 20ms, .longest_delay = 1h, .jitter = 1ms});
  relay.start_relay(server.url(), "", "t");
  for (std::size_t connection = 0; connection < 12; ++connection) {
    server.await("opened", connection);
    server.order("close");
  }
  server.await("opened", 12);
}

TEST_F(RelayClient, ReconnectsAfterAFrameThatBreaksTheConnection) {
  const WebSocketPeer server;
  Relay relay(test.app(), brisk);
  relay.start_relay(server.url(), "", "t");
  server.await("opened", 0);
  server.order("raw", "\x81\x01\xFF");
  server.await("opened", 1);
  server.order("raw", std::string("\x81\x7F\0\0\0\0\0\xA0\0\x01", 10));  // 10 MiB and a byte.
  server.await("opened", 2);
  server.order("text", event_frame("e", "alive"));
  EXPECT_EQ(server.message(0), dispatched("alive"));
}

TEST_F(RelayClient, AnswersAnEventBeforeTheCloseThatFollowsIt) {
  const WebSocketPeer server;
  Relay relay(test.app(), never_again);
  relay.start_relay(server.url(), "", "t");
  server.await("opened");
  const std::string event = event_frame("e", "last");
  ASSERT_LT(event.size(), 126U) << "its length must fit in the frame's first length byte";
  server.order("raw", fmt::format("\x81{}{}\x88", static_cast<char>(event.size()), event) + '\0');
  EXPECT_EQ(server.message(0), dispatched("last"));
  await_entries("Relay disconnected");
}

TEST_F(RelayClient, NoticesALinkThatDiedWithoutAWord) {
  const WebSocketPeer server;
  RelayTiming timing = brisk;
  timing.silence_limit = 200ms;
  Relay relay(test.app(), timing);
  relay.start_relay(server.url(), "", "t");
  server.await("opened", 0);
  server.order("freeze");
  EXPECT_EQ(await_entries("Relay disconnected").front().detail, "reconnecting…");
  server.await("opened", 1);
  await_entries("Relay connected", 2);
  EXPECT_TRUE(status().connected);
}

TEST_F(RelayClient, PingsAtItsInterval) {
  const WebSocketPeer server;
  Relay relay(test.app(), {.ping_interval = 50ms});
  relay.start_relay(server.url(), "", "t");
  EXPECT_EQ(server.message(2), R"({"type":"ping"})");
  EXPECT_GE(now_ms() - status().last_connect_at.value(), 150);
}

TEST_F(RelayClient, ReportsWhyItCannotConnectAndNeverTheToken) {
  const WebSocketPeer server;
  const RawSocket silent = RawSocket::listen();
  const std::vector<std::tuple<std::string, std::string, std::chrono::milliseconds, std::string>>
      cases = {
          {"", "s3cret", 30s, "Invalid relay URL: The scheme must be ws:// or wss://"},
          {server.url(), "s3cret\r\nX: y", 30s, "Token contains invalid characters"},
          {server.url(), "wrong-s3cret", 30s, "The server answered HTTP 401"},
          {fmt::format("ws://127.0.0.1:{}", silent.port()), "s3cret", 100ms,
           "The connection timed out"},
      };
  for (std::size_t count = 0; const auto& [url, token, timeout, error] : cases) {
    Relay relay(test.app(), {.connect_timeout = timeout, .first_delay = 1h});
    relay.start_relay(url, "", token);
    EXPECT_EQ(await_entries("Relay connection failed", ++count).back().detail, error);
    EXPECT_TRUE(status().connecting);
    relay.stop_relay();
    EXPECT_EQ(status().last_error, error);
  }
  EXPECT_THAT(read_file(test.data_file()), Not(HasSubstr("s3cret")));
  EXPECT_THAT(to_compact(test.events("relay:status")), Not(HasSubstr("s3cret")));
}

TEST_F(RelayClient, AWorkerStoppedWhileConnectingReportsNothing) {
  const RawSocket silent = RawSocket::listen();
  {
    Relay relay(test.app(), never_again);
    relay.start_relay(fmt::format("ws://127.0.0.1:{}", silent.port()), "", "t");
    const RawSocket attempt = silent.accept();
    attempt.read_through("\r\n\r\n");
    relay.stop_relay();
    EXPECT_EQ(attempt.read_to_end(), "");
  }
  EXPECT_THAT(phases_heard(), ElementsAre("stopped", "connecting", "stopped"));
  EXPECT_FALSE(status().last_error);
  EXPECT_THAT(test.activity(), IsEmpty());
}

TEST_F(RelayClient, AWorkerReplacedInsideASlowRuleLeavesItsSuccessorAlone) {
  std::latch release(1);
  const HttpPeer slow([&](const IncomingRequest& /*request*/) {
    release.wait();
    return HttpReply{};
  });
  use_rules(test, fmt::format(R"([{{"id": "r", "event": "slow", "actions": [
      {{"type": "http_request", "request": {{"url": "{}"}}}},
      {{"type": "notify", "message": "finished"}}]}}])",
                              slow.url()));
  const WebSocketPeer server;
  {
    // Once the rule has had its answer time, the connection reads on and so answers pings.
    RelayTiming timing = never_again;
    timing.answer_time = 20ms;
    Relay relay(test.app(), timing);
    relay.start_relay(server.url(), "", "t");
    server.await("opened", 0);
    server.order("text", event_frame("slow", "old"));
    EXPECT_TRUE(eventually([&] { return slow.requests().size() == 1; }));
    server.order("ping");

    relay.start_relay(server.url(), "", "t");
    EXPECT_EQ(integer_member(server.await("closed"), "connection"), 0);
    server.await("opened", 1);
    await_entries("Relay connected", 2);
    EXPECT_THAT(test.events("orvi:notify"), IsEmpty()) << "nothing waited for the rule";

    release.count_down();
    EXPECT_TRUE(eventually([&] { return !test.events("orvi:notify").empty(); }));
    server.order("text", event_frame("quick", "new"));
    EXPECT_EQ(server.message(0), dispatched("new"));
  }
  server.await("closed", 1);
  EXPECT_EQ(server.reports("message").size(), 1U);
  EXPECT_THAT(phases_heard(), ElementsAre("stopped", "connecting", "connected", "stopped",
                                          "connecting", "connected"));
}

TEST_F(RelayClient, AfterAStormOfRestartsTheLastWordHolds) {
  const WebSocketPeer server;
  {
    Relay relay(test.app(), {.first_delay = 1ms, .longest_delay = 1ms, .jitter = 1ms});
    for (int round = 0; round < 100; ++round) {
      relay.start_relay(round % 3 == 0 ? std::string(nowhere) : server.url(), "", "t");
      // Not a wait for anything: it moves the next stop through the stages of an attempt.
      std::this_thread::sleep_for(round * 50us);
    }
    relay.stop_relay();
  }
  EXPECT_EQ(phases_heard().back(), "stopped");
  EXPECT_TRUE(eventually(
      [&] { return server.reports("closed").size() == server.reports("opened").size(); }));
}

}  // namespace
}  // namespace orvi
