/*
 * Runs modules whose manifest describes one HTTP request and how the reply becomes a task.
 * `set_up_fetch` packs and installs such a manifest, `fetch` points its "url" setting at a local
 * `HttpPeer` and runs it, and the tests then check both ends: the request the peer recorded, and
 * the task, error or activity entry that resulted. Host permissions are tested on the matching
 * function alone and again across redirects. Further tests replace the key file to see what
 * becomes of sealed settings, and stop a run in mid-request.
 */
#include "json/write.h"
#include "modules/module_fixture.h"
#include "modules/network_permission.h"
#include "support/http_peer.h"

namespace orvi {
namespace {

class DeclarativeRun : public ModuleFixture {
 protected:
  /// A module that fetches its setting "url", and may reach 127.0.0.1 only.
  void set_up_fetch(std::string_view changes = "{}") {
    // The secret has a default, so templates can render it although `fetch` saves only the url.
    Json patch = parsed(R"({"runtime": "declarative", "fetch": {"url": "{{config.url}}"},
        "permissions": {"network": ["127.0.0.1"]}, "config": [
        {"key": "url", "label": "U", "type": "string"},
        {"key": "key", "label": "K", "type": "secret", "default": "Hunter2"}]})");
    // Objects merge member by member, so a patch of `fetch.method` keeps the url, but an array
    // such as `network` is replaced whole.
    patch.merge_patch(parsed(changes));
    set_up(pack({{"module.json", manifest_with(to_compact(patch))}}));
  }

  Result<Json> fetch(const std::string& url) {
    configure({{"url", url}});
    return run();
  }

  static std::string denial(std::string_view host) {
    return fmt::format(
        "Network permission denied for host \"{}\" (declare it in permissions.network)", host);
  }
};

TEST(NetworkPermission, MatchesTheHostOfAUrl) {
  const std::tuple<const char*, const char*, bool> cases[] = {
      {"*", "http://anything/", true},
      {"*.svc.test", "https://Api.Svc.Test.:8443/x?y", true},
      {"*.svc.test", "https://svc.test#@evil.test", true},
      {"*.svc.test", "https://evilsvc.test/", false},
      {" API.SVC.TEST. ", "https://api.svc.test?x", true},
      {"svc.test", "https://api.svc.test/", false},
      {"svc.test", "https://svc.test:1@evil.test/", false},
      {"[::1]", "http://user@[::1]:9000/", true},
      {"::1", "http://user@[::1]:9000/", false},
  };
  for (const auto& [pattern, url, allowed] : cases) {
    EXPECT_EQ(permit_host({.network = {pattern}}, written_host(url)).has_value(), allowed) << url;
  }
  EXPECT_FALSE(permit_host({}, "svc.test"));
}

TEST_F(DeclarativeRun, RendersItsRequestAndItsItem) {
  const HttpPeer server(HttpReply{.body = R"({"items": [{"name": "first"}]})"});
  // A template that fills the whole string, as in `meta`, yields the JSON value itself, while one
  // inside other text is rendered as text. The number 0 in the path picks an array element.
  set_up_fetch(R"({"fetch": {"method": "post", "headers": {"X-Key": "k={{config.key}}", "X-N": 5},
      "body": {"key": "{{config.key}}"}},
      "payload": {"title": "Got {{response.items.0.name}}", "meta": "{{response}}"}})");
  must(fetch(server.url("/feed")));

  const IncomingRequest request = server.requests().at(0);
  EXPECT_EQ(request.method + " " + request.target, "POST /feed");
  EXPECT_EQ(find_header(request.headers, "X-Key"), "k=Hunter2");
  EXPECT_EQ(find_header(request.headers, "X-N"), "5");
  // The manifest names no content type; it comes with the JSON body.
  EXPECT_EQ(find_header(request.headers, "Content-Type"), "application/json");
  EXPECT_EQ(request.body, R"({"key":"Hunter2"})");
  EXPECT_EQ(to_compact(orvi.data()->tasks.at(0)->meta), R"({"items":[{"name":"first"}]})");
  EXPECT_EQ(orvi.activity().back(), "module|ok|Module ran · Mod|Got first");
  EXPECT_EQ(to_compact(orvi.events("modules:progress")), R"([{"delivered":1,"moduleId":"m"}])");
}

TEST_F(DeclarativeRun, MakesOneTitledTaskOfAnyReply) {
  set_up_fetch(R"({"fetch": {"method": "PATCH"}})");
  // Without a title in the reply the task takes the module's name, and a reply that is not JSON
  // becomes the body as it stands.
  for (const auto& [reply, task] : {std::pair{R"({"title": "Own", "body": "b"})", "Own|b"},
                                    {R"({"body": "b"})", "Mod|b"},
                                    {"plain text", "Mod|plain text"}}) {
    const HttpPeer server(HttpReply{.body = reply});
    must(fetch(server.url()));
    const Shared<Task> newest = orvi.data()->tasks.front();
    EXPECT_EQ(newest->title + "|" + newest->body, task);
    // The declared PATCH goes out as GET, whereas "post" in the test above is honoured.
    EXPECT_EQ(server.requests().at(0).method, "GET");
  }
}

TEST_F(DeclarativeRun, ReachesOnlyPermittedHostsAtEveryHop) {
  const HttpPeer target(HttpReply{.body = "reached"});
  const HttpPeer redirector([&](const IncomingRequest& request) -> HttpReply {
    return {302, {{"Location", fmt::format("http:/{}:{}/", request.target, target.port())}}};
  });
  set_up_fetch(R"({"permissions": {"network": ["127.0.0.1", "0x7f000002"]}})");
  EXPECT_EQ(error_of(fetch(fmt::format("http://LocalHost:{}/", target.port()))),
            denial("localhost"));
  EXPECT_EQ(error_of(fetch(redirector.url("/localhost"))), denial("localhost"));
  // Passes as it is written, but the client reads it as an address.
  EXPECT_EQ(error_of(fetch("http://0x7f000002/")), denial("127.0.0.2"));
  // Must come before the permitted hop below, which adds the first request.
  EXPECT_THAT(target.requests(), IsEmpty());

  must(fetch(redirector.url("/127.0.0.1")));
  EXPECT_EQ(target.requests().size(), 1U);
}

TEST_F(DeclarativeRun, ShowsNoSecretInItsErrors) {
  const HttpPeer server(HttpReply{.status = 401});
  set_up_fetch(R"({"fetch": {"url": "{{config.url}}{{config.key}}"}})");
  // The secret is glued to the end of each url. In the third case it becomes part of the host,
  // which is put in lower case, so masking has to find that spelling as well.
  const std::pair<std::string, std::string> cases[] = {
      {server.url("/?key="), "HTTP 401 from " + server.url("/?key=********")},
      {"ftp://host/", "Fetch URL must be http(s): ftp://host/********"},
      {"http://tenant-", denial("tenant-********")},
      {"http://127.0.0.1:1/", "Transport error: "},
  };
  for (const auto& [url, error] : cases) {
    EXPECT_THAT(error_of(fetch(url)), StartsWith(error));
    // Leaving out the first letter catches the secret with either a capital or a small h.
    EXPECT_THAT(read_file(state_file) + read_file(orvi.data_file()), Not(HasSubstr("unter2")));
  }
}

TEST_F(DeclarativeRun, NeverSendsNorShowsATextThatDidNotOpenHere) {
  const HttpPeer server(HttpReply{.body = "reached"});
  set_up_fetch(R"({"fetch": {"url": "{{config.url}}?w={{config.key}}"}})");
  configure({{"url", server.url("/feed")}, {"key", "plain-folder-name"}});
  const Path key_file = orvi.folders.state / "secret.key";
  const std::string own_key = read_file(key_file);
  // The restart makes the application take up the key just written.
  const auto use_key = [&](const std::string& key) {
    write_file(key_file, key);
    orvi.restart();
  };

  use_key(std::string(32, 'k'));
  const std::string stored = read_file(state_file);
  EXPECT_EQ(to_compact(listed()["configValues"]), R"({"key":"","url":""})");
  EXPECT_EQ(to_compact(listed()["unopenedFields"]), R"(["url","key"])");
  // Saves no values while the stored ones cannot be opened. The comparison below shows that the
  // sealed texts stay in the state file instead of being overwritten with the blanks that are
  // listed.
  configure(Json::object());
  EXPECT_EQ(error_of(run()),
            "“U” was sealed on another machine or under another key — enter it again in the "
            "connector's settings");
  EXPECT_THAT(server.requests(), IsEmpty());
  EXPECT_EQ(parsed(read_file(state_file))["modules"]["m"]["config"],
            parsed(stored)["modules"]["m"]["config"]);

  // Under the former key both settings open again, so nothing was lost in between.
  use_key(own_key);
  EXPECT_FALSE(listed().contains("unopenedFields"));
  must(run());
  EXPECT_EQ(server.requests().at(0).target, "/feed?w=plain-folder-name");

  use_key(std::string(32, 'k'));
  // Values entered anew are sealed under the present key, so this run succeeds without the old
  // one.
  configure({{"url", server.url("/again")}, {"key", "typed-anew"}});
  must(run());
  EXPECT_EQ(server.requests().at(1).target, "/again?w=typed-anew");
}

TEST_F(DeclarativeRun, RendersAnUndeclaredSettingThatDidNotOpenHereAsNothing) {
  const HttpPeer server(HttpReply{.body = "reached"});
  // "gone" is not declared in `config`, so it does not block the run as a declared setting would.
  set_up_fetch(R"({"fetch": {"url": "{{config.url}}?g={{config.gone}}"}})");
  configure({{"url", server.url("/feed")}});
  store_unopened("gone");
  must(run());
  EXPECT_EQ(server.requests().at(0).target, "/feed?g=");
}

TEST_F(DeclarativeRun, DeliversNothingAfterAStop) {
  // Stops the run from inside the peer's handler, while the fetch is waiting for this reply. The
  // command answers false, yet the run ends as stopped and the reply makes no task.
  const HttpPeer server([&](const IncomingRequest&) {
    EXPECT_EQ(must(call("module_stop_run")), false);
    return HttpReply{};
  });
  set_up_fetch();
  EXPECT_EQ(error_of(fetch(server.url())), "Run stopped");
  EXPECT_THAT(titles(), IsEmpty());
}

}  // namespace
}  // namespace orvi
