/*
 * Checks the webhook server of a running application over real HTTP connections. The fixture saves
 * four sources, then each test posts payloads or signals and compares the status and body with the
 * tasks, events and errors the application shows. Requests that need exact bytes go through a raw
 * socket, and injected write faults show what a client is told when saving fails. The last tests
 * cover rules that send requests of their own, changes that overlap, and a port already in use.
 */
#include <latch>
#include <system_error>

#include "intake/ingest.h"
#include "json/write.h"
#include "net/http_client.h"
#include "support/host_process.h"
#include "support/http_peer.h"
#include "support/raw_socket.h"
#include "support/test_app.h"
#include "support/webhook_client.h"

namespace orvi {
namespace {

// The sources differ in what a request must bring: open has no token, locked needs t0k, and off
// needs t0k but is disabled. The fourth has a percent sign and a slash in its id, to show how ids
// are taken from a path.
class Webhook : public testing::Test {
 protected:
  Webhook() {
    for (const char* source :
         {R"({"id": "open", "label": "Open", "token": "", "actions": []})",
          R"({"id": "a%20b/c", "token": ""})", R"({"id": "locked", "token": "t0k"})",
          R"({"id": "off", "token": "t0k", "enabled": false})"}) {
      must(orvi.call("save_source", {{"input", parsed(source)}}));
    }
  }

  WebhookReply send(std::string_view target, const std::string& body = "",
                    const HttpHeaders& headers = {}) {
    return post(orvi.webhook_url(target), body, headers);
  }

  Json ingest(const std::string& body) { return send("/ingest/open", body).body["task"]; }

  TestApp orvi;
};

TEST_F(Webhook, AnswersTheRoutesThatChangeNothing) {
  // Joins status and body, so that the 204 answer is also shown to have an empty body.
  const auto answer = [&](const char* method, const char* target) {
    const HttpResponse response = must(send_http_request({method, orvi.webhook_url(target)}));
    return fmt::format("{} {}", response.status, *response.body);
  };
  EXPECT_EQ(answer("GET", "/health?x=1"), R"(200 {"app":"orvi","ok":true})");
  EXPECT_EQ(answer("OPTIONS", "/anything"), "204 ");
  EXPECT_EQ(answer("POST", "/health"), R"(404 {"error":"Not found"})");
  EXPECT_EQ(answer("GET", "/ingest/open"), R"(404 {"error":"Not found"})");
  EXPECT_EQ(answer("POST", "/signals"), R"(404 {"error":"Not found"})");
  // The number 1 does not count as a rejection; the value true below does, and gives 422.
  EXPECT_THAT(send("/demo/approve", R"({"order": [7], "reject": 1})").body,
              HasMembers(R"({"ok": true, "order": [7], "ticket": "BILL-4821"})"));
  EXPECT_EQ(send("/demo/approve", R"({"reject": true})").status, 422);
}

TEST_F(Webhook, TakesOnlyLoopbackClientsAndAnyPage) {
  const std::uint16_t port = orvi.application().webhook_server().port().value();
  // The client uses another loopback address than the server's. Where the system routes that whole
  // block to itself, a server bound to all addresses would answer here.
  EXPECT_FALSE(send_http_request({"GET", fmt::format("http://127.0.0.2:{}/health", port)}));

  const std::string cross_origin =
      "Access-Control-Allow-Origin: *\r\n"
      "Access-Control-Allow-Headers: content-type, x-orvi-token\r\n"
      "Access-Control-Allow-Methods: POST, GET, OPTIONS\r\n";
  // The headers are matched as one run of text, order included. They must also stand on the answer
  // to an unknown route, or a page could not read that error.
  for (const char* request : {"OPTIONS /ingest/open", "GET /health", "POST /nowhere"}) {
    const RawSocket client = RawSocket::connect(port);
    client.send(fmt::format("{} HTTP/1.1\r\nOrigin: http://page.test\r\n\r\n", request));
    EXPECT_THAT(client.read_through("\r\n\r\n"), HasSubstr(cross_origin)) << request;
  }
}

TEST_F(Webhook, FindsTheSourceAndChecksItsToken) {
  struct Case {
    const char* target;
    const char* body;
    HttpHeaders headers;
    int status;
  };
  // The query names the source before the body does, and an id in the path is compared without
  // percent decoding. Tokens come from the header, query or JSON body, but not from a form. A
  // header that is present wins even when empty, hence 401 for the empty one beside a correct
  // query. A path ending in a slash names an empty id and does not fall back to the query. The
  // token is checked before the enabled flag: off gives 401 without it and 403 with it.
  const Case cases[] = {
      {"/ingest/open?token=whatever", "", {}, 201},
      {"/ingest/a%20b/c", "", {}, 201},
      {"/ingestion?source=open", R"({"sourceId": "nope"})", {}, 201},
      {"/ingest", R"({"sourceId": "locked", "token": "t0k"})", {}, 201},
      {"/ingest/locked?x&token=t0k", "", {}, 201},
      {"/ingest/locked", "", {{"X-ORVI-TOKEN", "t0k"}}, 201},
      {"/ingest/locked?token=t0k", "", {{"x-orvi-token", ""}}, 401},
      {"/ingest/locked?token=t0", "", {}, 401},
      {"/ingest/locked?token=t0K", "", {}, 401},
      {"/ingest/locked", "", {{"x-orvi-token", "x0k"}}, 401},
      {"/ingest", R"({"sourceId": "locked", "token": "T0k"})", {}, 401},
      {"/ingest/locked", "token=t0k", {{"Content-Type", "application/x-www-form-urlencoded"}}, 401},
      {"/ingest/?source=open", "", {}, 404},
      {"/ingest/off", "", {}, 401},
      {"/ingest/off?token=t0k", "", {}, 403},
  };
  for (const Case& one : cases) {
    const std::size_t before = orvi.data()->tasks.size();
    EXPECT_EQ(send(one.target, one.body, one.headers).status, one.status) << one.target;
    // An accepted request adds exactly one task and a refused one adds none.
    EXPECT_EQ(orvi.data()->tasks.size() - before, one.status == 201 ? 1 : 0) << one.target;
  }
  EXPECT_EQ(to_compact(send("/ingest/locked").body), R"({"error":"Invalid token","ok":false})");
}

TEST_F(Webhook, RefusesABodyInACodingItCannotUndo) {
  const std::uint16_t port = orvi.application().webhook_server().port().value();
  const std::size_t before = orvi.data()->tasks.size();
  // Each variant names gzip. The last spreads the codings over two header lines, which HTTP reads
  // as one list.
  for (const char* codings : {"Transfer-Encoding: gzip\r\n", "Transfer-Encoding: gzip, chunked\r\n",
                              "Transfer-Encoding: chunked\r\nTransfer-Encoding: gzip\r\n"}) {
    const RawSocket client = RawSocket::connect(port);
    // After formatting, the body is one chunk of two bytes, {}, and the empty closing chunk. The
    // framing is therefore valid, and the coding is what gets it refused.
    client.send(fmt::format("POST /ingest/open HTTP/1.1\r\n{}\r\n2\r\n{{}}\r\n0\r\n\r\n", codings));
    EXPECT_THAT(client.read_to_end(), StartsWith("HTTP/1.1 400")) << codings;
  }
  EXPECT_EQ(orvi.data()->tasks.size(), before);
}

TEST_F(Webhook, MakesATaskOfAnyPayload) {
  // A member of the wrong type does not give way to its alternative: title 5 yields the default
  // title, not the subject. Given values beat the defaults of a call, even an empty action list. A
  // signal id is trimmed, and a meta that is no object is replaced to hold it; a blank id adds
  // nothing, so its ttl is dropped too. A ttl of 1e300 stops at the largest signed 64-bit number.
  const std::pair<const char*, const char*> cases[] = {
      {"not json",
       R"({"title":"Open item","body":"","channel":"other","meta":{},"via":"webhook"})"},
      {R"({"message":"m"})", R"({"title":"m","body":"m","dueAt":null,"priority":"normal"})"},
      {R"({"title":5,"subject":"s","body":1,"text":"t"})", R"({"title":"Open item","body":""})"},
      {R"({"channel":"call","dueAt":9,"actions":[]})", R"({"dueAt":9,"actions":[]})"},
      {R"({"signalId":" a ","meta":"text"})", R"({"meta":{"signalId":"a"}})"},
      {R"({"signalId":" ","ttlSeconds":5,"meta":null})", R"({"meta":null})"},
      {R"({"signalId":"a","ttlSeconds":1e300,"meta":{"x":1}})",
       R"({"meta":{"x":1,"signalId":"a","expiresAt":9223372036854775807}})"},
  };
  for (const auto& [payload, expected] : cases) EXPECT_THAT(ingest(payload), HasMembers(expected));

  // The server reads the clock itself, so its time is bracketed by readings before and after the
  // request. A call falls due after 120,000 ms, and 30 seconds of ttl become 30,000 ms.
  const Time before = now_ms();
  const Json call = ingest(R"({"channel": "call"})");
  EXPECT_GE(call["dueAt"], before + 120'000);
  EXPECT_LE(call["dueAt"], now_ms() + 120'000);
  EXPECT_EQ(call["actions"].size(), 2);
  const Json signal = ingest(R"({"signalId": "t", "ttlSeconds": 30})");
  EXPECT_GE(signal["meta"]["expiresAt"], before + 30'000);
  EXPECT_LE(signal["meta"]["expiresAt"], now_ms() + 30'000);

  // Neither button brings an id. The first keeps the empty one and the second is given another, so
  // the two can be told apart.
  const Json buttons = ingest(R"({"actions": [{"label": "Approve"}, {"label": "Reject"}]})");
  EXPECT_EQ(buttons["actions"][0]["id"], "");
  EXPECT_NE(buttons["actions"][1]["id"], "");
}

TEST_F(Webhook, ReportsAFailedSave) {
  ingest(R"({"signalId": "s"})");
  // The payload is 1 + 126 = 127 levels deep, which the parser still takes. In the data file meta
  // lies inside the root, the task list and the task, and 3 + 126 = 129 levels could not be read
  // back.
  EXPECT_EQ(send("/ingest/open", R"({"meta":)" + nested_arrays(126) + "}").status, 500);
  orvi.files.fail_at(ReplaceStep::write);
  const WebhookReply reply = send("/ingest/open");
  EXPECT_EQ(reply.status, 500);
  EXPECT_EQ(reply.body["error"],
            "Could not save incoming task: Could not write Orvi data: injected fault");
  // The signal was stored before the fault was set, so it is found, but closing it cannot be
  // saved: 409, not 404.
  EXPECT_EQ(send("/signals/s").status, 409);
}

TEST_F(Webhook, SignalsTakeTheTokenOfTheirSourceAndTheNewestGoesFirst) {
  // The action is in array form, giving type, field and value by position. The value makes the
  // notification carry the payload of the signal.
  must(orvi.call("save_rule", {{"input", parsed(R"({"event": "signal.resolved",
      "actions": [["notify", null, "{{payload}}"]]})")}}));
  send("/ingest/locked?token=t0k", R"({"signalId": "s", "title": "older"})");
  send("/ingest/locked?token=t0k", R"({"signalId": "s", "title": "newer"})");

  // Unlike an ingest, a signal does not take its token from the body.
  EXPECT_EQ(send("/signals/s", R"({"token": "t0k"})").status, 401);
  EXPECT_EQ(send("/signals/s?token=t0K").status, 401);
  // Acknowledging leaves the task open to further signals, so the next request finds the same one.
  EXPECT_THAT(send("/signals/s/ack?token=t0k").body["task"],
              HasMembers(R"({"title": "newer", "status": "in_progress"})"));
  // The suffix is matched by case: ACK is no acknowledgement, and the task is closed. The single
  // event below also shows that the acknowledgement did not fire the rule.
  EXPECT_THAT(send("/signals/s/ACK?token=t0k", R"({"outcome": "fine"})").body["task"],
              HasMembers(R"({"title": "newer", "status": "done"})"));
  EXPECT_THAT(orvi.events("orvi:notify"), ElementsAre(R"({"outcome":"fine","signalId":"s"})"));
  EXPECT_EQ(send("/signals/s?token=t0k").body["task"]["title"], "older");
  EXPECT_EQ(send("/signals/s?token=t0k").body["error"], "Unknown or already closed signal");
}

TEST_F(Webhook, TheSweepClosesOnlyWhatHasAnIntegerExpiry) {
  ingest(R"({"meta": {"expiresAt": 1.0}})");
  ingest(R"({"signalId": "late", "meta": {"expiresAt": 1}})");
  // Counted before the request, because the sweep it sets off closes the expired task first. The
  // signal then finds nothing, and the change is announced once.
  const std::size_t told = orvi.events("tasks:changed").size();
  EXPECT_EQ(send("/signals/late").status, 404);
  EXPECT_EQ(orvi.events("tasks:changed").size(), told + 1);

  orvi.files.fail_at(ReplaceStep::write);  // With nothing to close, nothing is saved.
  // New tasks go first, so index 0 is the one with the integer expiry and index 1 the one with
  // 1.0, which stays open.
  const Json tasks = must(orvi.call("get_state"))["tasks"];
  EXPECT_EQ(tasks[0]["meta"]["expired"], true);
  EXPECT_EQ(tasks[0]["status"], "done");
  EXPECT_EQ(tasks[1]["status"], "open");
}

TEST_F(Webhook, APathOfFullStopsNamesTheWholeContext) {
  Json answered = parsed(R"({"event": "webhook.received", "actions": [
      {"type": "http_request", "request": {"method": "POST", "body": {"order": "{{payload.n}}"}}},
      ["set_field", "body", "{{.}}"]]})");
  // The port is known only at run time. The request goes back to the server that is still handling
  // the ingest, so it must be answered meanwhile.
  answered["actions"][0]["request"]["url"] = orvi.webhook_url("/demo/approve");
  for (const Json& rule : {parsed(R"({"event": "webhook.received", "conditions": [
                               [".", "contains", "payload"], ["{{ .. }}", "contains", "action"]],
                               "actions": [["set_field", "title", "matched"]]})"),
                           answered}) {
    must(orvi.call("save_rule", {{"input", rule}}));
  }
  const Json task = ingest(R"({"title": "whole", "n": [7]})");
  EXPECT_EQ(task["title"], "matched");
  // The body was set to the context as JSON text. Its payload still has the title that was sent,
  // although the first rule has changed the task's.
  const Json context = parsed(task["body"].get<std::string>());
  EXPECT_THAT(context, HasMembers(R"({"payload": {"title": "whole", "n": [7]}, "action": null})"));
  EXPECT_THAT(context["response"], HasMembers(R"({"status": 200, "ok": true})"));
  // A template that is one expression keeps the type of its value, so the array arrives as an
  // array and not as text.
  EXPECT_EQ(to_compact(context["response"]["body"]["order"]), "[7]");
  EXPECT_EQ(context["task"]["id"], task["id"]);
}

TEST_F(Webhook, ChangesWaitTheirTurnWhileOtherRequestsGoThrough) {
  std::latch release(1);
  // The comma waits for the latch before the reply is made, which holds the first ingest inside
  // its rule until the test lets go.
  const HttpPeer slow([&](const IncomingRequest&) { return release.wait(), HttpReply{}; });
  // The condition keeps the rule off the second ingest, which has no slow member and so can be
  // held up only by the first.
  Json rule = parsed(R"({"conditions": [["payload.slow", "exists"]], "actions": [
      {"type": "http_request", "request": {"url": "{{payload.slow}}"}},
      ["set_field", "body", "finished"]]})");
  must(orvi.call("save_rule", {{"input", rule}}));

  auto first = std::async([&] { return ingest(to_compact(Json{{"slow", slow.url()}})); });
  // The second ingest must not start until the first is known to be inside its request. Leaving
  // the test before count_down would hang it, since these futures wait for their tasks when
  // destroyed.
  EXPECT_TRUE(eventually([&] { return !slow.requests().empty(); }));
  auto second = std::async([&] { return ingest("{}"); });
  EXPECT_EQ(send("/demo/approve").status, 200);
  EXPECT_EQ(must(orvi.call("get_state"))["tasks"].size(), 7);
  release.count_down();
  // The second task is created no earlier than the last change to the first, so the two did not
  // interleave.
  EXPECT_GE(second.get()["createdAt"], first.get()["updatedAt"]);
}

TEST_F(Webhook, APortThatIsTakenIsReportedAndTheProgramGoesOn) {
  const HostHome home;
  const std::uint16_t taken = orvi.application().webhook_server().port().value();
  // The fixture's own server holds this port, so the second process is sure to find it in use.
  write_file(home.data_file(), fmt::format(R"({{"settings": {{"webhookPort": {}}}}})", taken));
  HostProcess host(home);
  EXPECT_TRUE(host.call("get_state"));
  EXPECT_THAT(host.errors(), StartsWith(fmt::format(
                                 "[orvi] webhook server failed to bind 127.0.0.1:{}: ", taken)));
  // Taken from the system, since the wording differs between platforms.
  const std::string in_use = std::make_error_code(std::errc::address_in_use).message();
  EXPECT_EQ(must(host.call("webhook_status")),
            Json({{"port", taken}, {"listening", false}, {"error", in_use}}));

  // A new port is stored for the next start; until then the status is that of this one.
  must(orvi.call("set_settings", {{"patch", {{"webhookPort", 4999}}}}));
  EXPECT_EQ(must(orvi.call("webhook_status")),
            Json({{"port", taken}, {"listening", true}, {"error", nullptr}}));
}

}  // namespace
}  // namespace orvi
