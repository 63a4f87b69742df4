#include "engine/ai_service.h"
#include "json/read.h"
#include "json/write.h"
#include "relay/relay.h"
#include "relay/status.h"
#include "support/http_peer.h"
#include "support/test_app.h"
#include "support/websocket_peer.h"

namespace orvi {
namespace {

HttpReply chat_reply() {
  const Json choice = {{"message", {{"content", R"({"ok": true})"}}}};
  return {200, {}, to_compact(Json{{"choices", Json::array({choice})}})};
}

/// Secrets sealed on another machine: the data file of a backup that moved without its key.
class UnopenedSecrets : public testing::Test {
 protected:
  UnopenedSecrets() {
    must(change_data(orvi.app(), [&](AppData& data) {
      data.rules = must(read_text<SharedList<Rule>>(
          R"([{"event": "task.created", "actions": [{"type": "ai_decide", "prompt": "Rate"}]}])"));
    }));
    must(set({{"aiBaseUrl", ai.url("/v1")},
              {"aiApiKey", "sk-live"},
              {"relayEnabled", true},
              {"relayUrl", relay.url()},
              {"relayToken", "t-live"}}));
    EXPECT_EQ(opened_with(0), "Bearer t-live");
    own_key = read_file(key_file);
    write_file(key_file, std::string(32, 'k'));
    orvi.restart();
    sealed_key = stored("aiApiKey");
    sealed_token = stored("relayToken");
  }

  Result<Json> set(const Json& patch) { return orvi.call("set_settings", {{"patch", patch}}); }

  /// The token of the relay's connection with that index.
  std::string opened_with(std::size_t index) const {
    return text_member(relay.await("opened", index), "token").value_or("(none)");
  }

  /// A secret setting as the data file holds it.
  std::string stored(const char* key) {
    return parsed(read_file(orvi.data_file()))["settings"][key].get<std::string>();
  }

  std::vector<std::string> ai_authorizations() {
    must(orvi.call("create_task", {{"input", {{"title", "Rate me"}}}}));
    std::vector<std::string> sent;
    for (const IncomingRequest& request : ai.requests()) {
      sent.emplace_back(find_header(request.headers, "authorization").value_or("(none)"));
    }
    return sent;
  }

  HttpPeer ai{chat_reply()};
  WebSocketPeer relay;
  TestApp orvi;
  const Path key_file = orvi.folders.state / "secret.key";
  std::string own_key;
  std::string sealed_key;  ///< As the file holds it, which is now for good.
  std::string sealed_token;
};

TEST_F(UnopenedSecrets, AreNeverSent) {
  const RelayStatus status = snapshot_relay_status(orvi.app());
  EXPECT_FALSE(status.connecting || status.connected);
  EXPECT_EQ(status.last_error, unopened_token_error);

  EXPECT_THAT(ai_authorizations(), IsEmpty());
  EXPECT_EQ(orvi.activity().back(),
            fmt::format("ai|failed|AI decision skipped|{}", unopened_key_error));
  EXPECT_EQ(
      error_of(orvi.call("fetch_ai_models", {{"baseUrl", ai.url("/v1")}, {"apiKey", sealed_key}})),
      unopened_key_error);
  EXPECT_THAT(ai.requests(), IsEmpty());
}

TEST_F(UnopenedSecrets, ReachThePageEmptyAndNamed) {
  const Json state = must(orvi.call("get_state"));
  EXPECT_THAT(state["settings"], HasMembers(R"({"aiApiKey": "", "relayToken": ""})"));
  EXPECT_EQ(to_compact(state["unopenedSecrets"]), R"(["aiApiKey","relayToken"])");
  EXPECT_THAT(to_compact(state), Not(HasSubstr(sealed_key)));
}

TEST_F(UnopenedSecrets, StayStoredUntilNewOnesAreEntered) {
  must(set({{"aiModel", "m2"}, {"relayChannel", "ops"}}));
  const std::string backup = must(orvi.call("export_data")).get<std::string>();
  EXPECT_THAT(backup, HasSubstr(sealed_key));
  EXPECT_THAT(backup, HasSubstr(sealed_token));
  must(orvi.call("import_data", {{"json", backup}}));
  orvi.restart();
  EXPECT_EQ(stored("aiApiKey"), sealed_key);
  EXPECT_EQ(stored("relayToken"), sealed_token);

  must(set({{"aiApiKey", "sk-new"}, {"relayToken", "t-new"}}));
  EXPECT_EQ(opened_with(1), "Bearer t-new");
  EXPECT_THAT(ai_authorizations(), ElementsAre("Bearer sk-new"));
  EXPECT_FALSE(must(orvi.call("get_state")).contains("unopenedSecrets"));
  orvi.restart();
  EXPECT_EQ(orvi.data()->settings.relay_token, "t-new");
}

TEST_F(UnopenedSecrets, LetGoLeaveNothingStoredAndALocalServiceNeedsNone) {
  must(set({{"aiApiKey", ""}, {"relayToken", ""}}));
  EXPECT_EQ(stored("aiApiKey"), "");
  EXPECT_EQ(stored("relayToken"), "");
  EXPECT_FALSE(must(orvi.call("get_state")).contains("unopenedSecrets"));
  EXPECT_THAT(ai_authorizations(), ElementsAre("(none)"));
  EXPECT_THAT(orvi.activity().back(), StartsWith("ai|ok|"));
}

TEST_F(UnopenedSecrets, ARelayTokenLetGoWhileTheRelayIsOffConnectsNothing) {
  must(set({{"relayEnabled", false}}));
  EXPECT_EQ(snapshot_relay_status(orvi.app()).last_error, unopened_token_error);
  must(set({{"relayToken", ""}}));
  EXPECT_EQ(stored("relayToken"), "");
  EXPECT_FALSE(orvi.data()->settings.relay_enabled);
  // What the status said of the token ends with it.
  const RelayStatus status = snapshot_relay_status(orvi.app());
  EXPECT_FALSE(status.connecting || status.connected);
  EXPECT_EQ(status.last_error, std::nullopt);
}

TEST_F(UnopenedSecrets, OpenAgainOnceTheirKeyIsBack) {
  write_file(key_file, own_key);
  orvi.restart();
  EXPECT_EQ(opened_with(1), "Bearer t-live");
  EXPECT_THAT(ai_authorizations(), ElementsAre("Bearer sk-live"));
  const Json state = must(orvi.call("get_state"));
  EXPECT_EQ(state["settings"]["aiApiKey"], "sk-live");
  EXPECT_FALSE(state.contains("unopenedSecrets"));
}

}  // namespace
}  // namespace orvi
