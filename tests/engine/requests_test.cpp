#include "engine/requests.h"

#include <atomic>

#include "engine/engine_fixture.h"
#include "support/http_peer.h"

namespace orvi {
namespace {

using Requests = EngineTest;

TEST(RequestBodies, AreSentByTheirKind) {
  struct Case {
    const char* spec;
    const char* method;
    const char* body;
    const char* content_type;
  };
  const Case cases[] = {
      {R"({"method":" ","body":{"b":1,"a":2}})", "POST", R"({"a":2,"b":1})", "application/json"},
      {R"({"method":" put ","body":"a=1"})", "PUT", "a=1", "none"},
      {R"({"body":[1],"headers":{"CONTENT-type":"x/y"}})", "POST", "[1]", "x/y"},
      {R"({"method":"get","body":{}})", "GET", "", "none"},
  };
  const HttpPeer peer({204});
  for (const Case& one : cases) {
    HttpSpec spec = must(read_text<HttpSpec>(one.spec));
    spec.url = " " + peer.url() + " ";
    EXPECT_TRUE(perform_http_request(spec).ok);
    const IncomingRequest seen = peer.requests().back();
    EXPECT_EQ(seen.method, one.method);
    EXPECT_EQ(seen.body, one.body);
    EXPECT_EQ(find_header(seen.headers, "content-type").value_or("none"), one.content_type);
  }
}

TEST(RequestResults, DescribeWhatCameBack) {
  EXPECT_EQ(to_compact(perform_http_request({.url = " "}).to_json()),
            R"({"body":null,"error":"Missing URL","ok":false,"status":0,"url":""})");
  EXPECT_EQ(perform_http_request({.url = "HTTP://x"}).error,
            "Only http:// and https:// URLs are allowed");

  const std::pair<std::string, Json> bodies[] = {
      {" [1] ", Json::array({1})},
      {"a\xFF", "a\uFFFD"},
      {std::string(5'000, 'x'), std::string(4'000, 'x')},
      {std::string(10 * 1024 * 1024 + 1, 'x'), nullptr},
  };
  for (const auto& [sent, value] : bodies) {
    const HttpPeer peer({200, {}, sent});
    const HttpResult result = perform_http_request({.url = peer.url()});
    EXPECT_TRUE(result.ok);
    EXPECT_EQ(result.body, value);
  }
}

TEST_F(Requests, AFailedOneRunsItsFollowUpsAndRaisesAnEvent) {
  const HttpPeer peer({404, {}, R"({"why": "gone"})"});
  event.payload["url"] = peer.url("/x?key=secret");
  set_rules(R"([{"name": "after", "event": "http.response",
                 "actions": [["notify", null, "{{payload.status}} {{task.id}}"]]}])");
  EXPECT_THAT(run_steps(R"([{"type": "http_request", "request": {"url": "{{payload.url}}"},
                             "onSuccess": [["notify", null, "wrong"]],
                             "onError": [["notify", null, "{{response.body.why}}"]]}])"),
              ElementsAre(fmt::format(R"(http|failed|HTTP 404 · POST 127.0.0.1:{}/x|)"
                                      R"(HTTP 404 · {{"why":"gone"}})",
                                      peer.port()),
                          "action|ok|Notified|gone",
                          "rule|ok|Rule fired · after|http.response · 1 action(s)",
                          "action|ok|Notified|404 task-refund-8841"));
}

TEST_F(Requests, LogNoPasswordOfTheirAddress) {
  const HttpPeer peer({401, {}, R"({"seen": "Pa55word"})"});
  EXPECT_THAT(run_steps(fmt::format(R"([{{"type": "http_request", "request": {{"url":
                  "http://ada:Pa55word@127.0.0.1:{}/x?k=1"}}}}])",
                                    peer.port())),
              ElementsAre(fmt::format(R"(http|failed|HTTP 401 · POST ada:********@127.0.0.1:{}/x|)"
                                      R"(HTTP 401 · {{"seen":"********"}})",
                                      peer.port())));
}

TEST_F(Requests, APayloadCannotForgeOne) {
  const HttpPeer peer({200});
  event.payload = {{"url", peer.url()}, {"evil", "x\r\nX-Forged: 1"}};
  for (const char* request :
       {R"({"url": "{{payload.url}}{{payload.evil}}"})",
        R"({"url": "{{payload.url}}", "method": "{{payload.evil}}"})",
        R"({"url": "{{payload.url}}", "headers": {"A": "{{payload.evil}}"}})"}) {
    EXPECT_THAT(run_steps(fmt::format(R"([{{"type": "http_request", "request": {}}}])", request)),
                ElementsAre(StartsWith("http|failed|HTTP 0 · ")));
  }
  EXPECT_THAT(peer.requests(), IsEmpty());
}

class AiDecisions : public EngineTest {
 protected:
  void use_service(const std::string& base_url, const std::string& key) {
    must(change_data(orvi.app(), [&](AppData& data) {
      data.settings.ai_base_url = base_url;
      data.settings.ai_api_key = key;
    }));
  }

  std::vector<std::string> decide() {
    return run_steps(R"([{"type": "ai_decide", "prompt": "Rate {{payload.name}}",
                          "onError": [["notify", null, "no: {{response.error}}"]]}])");
  }

  static HttpReply chat_reply(const Json& content) {
    const Json choice = {{"message", {{"content", content}}}};
    return {200, {}, to_compact(Json{{"choices", Json::array({choice})}})};
  }
};

TEST_F(AiDecisions, AskInTheAgreedFormAndHandTheAnswerOn) {
  const HttpPeer service(chat_reply(R"({"priority": "low"})"));
  use_service(service.url("/v1///"), " sk-key ");
  set_rules(
      R"([{"event": "ai.decided", "actions": [["set_field","priority","{{payload.priority}}"]]}])");
  EXPECT_EQ(decide().front(), R"(ai|ok|AI decision · gpt-4o-mini|{"priority":"low"})");
  EXPECT_EQ(task()["priority"], "low");

  const IncomingRequest seen = service.requests().at(0);
  EXPECT_EQ(seen.target, "/v1/chat/completions");
  EXPECT_EQ(find_header(seen.headers, "authorization"), "Bearer sk-key");
  EXPECT_EQ(find_header(seen.headers, "content-type"), "application/json");
  EXPECT_EQ(seen.body,
            R"({"messages":[{"content":"You are a decisive operations assistant triaging incoming )"
            R"(work. Reply with one strict JSON object only — no prose, no markdown.",)"
            R"("role":"system"},{"content":"Rate Ada","role":"user"}],"model":"gpt-4o-mini",)"
            R"("response_format":{"type":"json_object"},"temperature":0})");
}

TEST_F(AiDecisions, ReadUntidyReplies) {
  const std::pair<HttpReply, const char*> cases[] = {
      {chat_reply("```json\n[1]\n```"), "[1]"},
      {chat_reply(R"(Sure: {"a": {}} Done.)"), R"({"a":{}})"},
      {chat_reply(parsed(R"(["4", 0, {"text": "2"}])")), "42"},
      {chat_reply("} no {"),
       R"({"error":"Could not parse model reply as JSON: } no {","ok":false,"raw":"} no {"})"},
      {{200, {}, R"({"choices": []})"},
       R"({"error":"The model did not return JSON","ok":false,"raw":""})"},
      {{401, {}, "[]"}, R"({"error":"HTTP 401 · []","ok":false,"status":401})"},
  };
  for (const auto& [reply, response] : cases) {
    const HttpPeer service(reply);
    use_service(service.url(), "");
    decide();
    EXPECT_EQ(to_compact(event.response), response);
  }
}

TEST_F(AiDecisions, ChainsOfThemAndOfRequestsEndAtTheLoopGuard) {
  // The peers end a chain after 20 answers, so that one that the guard misses fails the test
  // instead of paying for requests for ever.
  std::atomic<int> answers = 0;
  const auto go_on = [&] { return to_compact(Json{{"go", ++answers <= 20}}); };
  const HttpPeer ai([&](const IncomingRequest&) { return chat_reply(go_on()); });
  const HttpPeer plain([&](const IncomingRequest&) { return HttpReply{200, {}, go_on()}; });
  use_service(ai.url(), "key");
  const std::pair<std::string, const char*> chains[] = {
      {R"({"type": "ai_decide", "prompt": "again"})", R"(["payload.go", "eq", true])"},
      {fmt::format(R"({{"type": "http_request", "request": {{"url": "{}"}}}})", plain.url()),
       R"(["payload.body.go", "eq", true])"},
  };
  for (const auto& [step, goes_on] : chains) {
    answers = 0;
    set_rules(fmt::format(R"([{{"conditions": [{}], "actions": [{}]}}])", goes_on, step));
    run_steps(fmt::format("[{}]", step));
    EXPECT_EQ(answers, 7) << step << ": depths 0 to 6 ask";
    EXPECT_THAT(orvi.activity().back(), StartsWith("rule|failed|Loop guard stopped a chain|"))
        << step;
  }
}

TEST_F(AiDecisions, NeverCarryTheKeyThatTheServiceQuotes) {
  // Longer than an activity entry, so that a mask after the cut would leave half of it.
  const std::string key = "sk-live-" + std::string(200, 'k');
  const std::pair<HttpReply, std::string> cases[] = {
      {{401, {}, R"({"error": {"message": "Incorrect API key: )" + key + R"("}})"},
       R"({"error":"HTTP 401 · {\"error\":{\"message\":\"Incorrect API key: ********\"}}",)"
       R"("ok":false,"status":401})"},
      {chat_reply(R"({"echo": ")" + key + R"("})"), R"({"echo":"********"})"},
  };
  for (const auto& [reply, response] : cases) {
    const HttpPeer service(reply);
    use_service(service.url(), key);
    set_rules(R"([{"event": "ai.decided", "actions": [["create_task", null, null,
        "{{payload.error}}{{payload.echo}}"]]}])");
    const std::vector<std::string> activity = decide();
    EXPECT_EQ(to_compact(event.response), response);
    const std::string part = key.substr(0, 12);
    EXPECT_THAT(activity, testing::Each(Not(HasSubstr(part))));
    EXPECT_THAT(read_file(orvi.data_file()), Not(HasSubstr(part)));
    EXPECT_THAT(must(orvi.call("export_data")).get<std::string>(), Not(HasSubstr(part)));
  }
}

TEST_F(AiDecisions, AreSkippedWithoutAKeyOrAPrompt) {
  set_rules(R"([{"event": "ai.decided"}])");
  EXPECT_THAT(decide(), ElementsAre(StartsWith("ai|failed|AI decision skipped|No API key"),
                                    StartsWith("action|ok|Notified|no: No API key")));
  EXPECT_THAT(run_steps(R"([{"type": "ai_decide", "prompt": "", "message": "unused"}])"),
              ElementsAre("ai|failed|AI decision skipped|Prompt is empty"));
}

}  // namespace
}  // namespace orvi
