/*
 * Tests the way of an update from index to installation, with a local HttpPeer in the place of the
 * publisher. Package URLs are resolved against the index, module_check_updates picks the versions
 * on offer, and module_apply_update downloads one package, compares its hash and installs it only
 * if identity and rights match what is installed.
 */
#include "base/crypto.h"
#include "base/text.h"
#include "json/write.h"
#include "modules/index.h"
#include "modules/module_fixture.h"
#include "support/http_peer.h"

namespace orvi {
namespace {

using Updates = ModuleFixture;

TEST(Index, ResolvesPackageUrlsAgainstItsOwnFolder) {
  const std::array<const char*, 3> cases[] = {
      {"https://h/a/index.json", " p.omod ", "https://h/a/p.omod"},
      {" https://h/a//index.json ", "//b/p.omod", "https://h/a/b/p.omod"},
      {"https://h", "p.omod", "https://h/p.omod"},
      {"https://h/index.json", "http://other/p.omod", "http://other/p.omod"},
      {"https://h/", "HTTP://other/p", "https://h/HTTP://other/p"},
  };
  for (const auto& [index, url, absolute] : cases) {
    EXPECT_EQ(resolve_package_url(index, url), absolute);
  }
}

TEST_F(Updates, OfferOnlyTheNewestVersionOfWhatIsInstalledAndOlder) {
  must(install(python_package("")));
  // Version 1.0 is installed. "absent" is not, one "m" has no versions, and "v1.0" equals 1.0, so
  // none of these is offered. Of the last three, 1.10 beats 1.9 because parts compare as numbers,
  // and the hotfix beats plain 1.10. The newest stands in the middle, so taking the first or last
  // would fail.
  const HttpPeer server(HttpReply{.body = R"({"modules": [
      {"id": "absent", "versions": [{"version": "9", "url": "x", "sha256": "x"}]},
      {"id": "m"},
      {"id": "m", "versions": [{"version": "v1.0", "url": "x", "sha256": "x"}]},
      {"id": "m", "versions": [{"version": "1.10", "url": "a", "sha256": "A"},
                               {"version": "1.10-hotfix", "url": "b", "sha256": "B"},
                               {"version": "1.9", "url": "c", "sha256": "C"}]}]})"});
  const Json updates =
      must(orvi.call("module_check_updates", {{"indexUrl", " " + server.url("/pub/index.json")}}));
  EXPECT_EQ(to_compact(updates),
            R"([{"currentVersion":"1.0","id":"m","latestVersion":"1.10-hotfix","name":"Mod",)"
            R"("sha256":"B","url":")" +
                server.url("/pub/b") + "\"}]");
}

TEST_F(Updates, SayWhyAnIndexIsOfNoUse) {
  const HttpPeer server([](const IncomingRequest& request) -> HttpReply {
    if (request.target == "/page") return {.body = "<html>"};
    // The stray byte 0xFF is not valid UTF-8, yet the schema is still what the error must report.
    if (request.target == "/future") return {.body = "{\"schema\": 2, \"note\": \"\xFF\"}"};
    return {.status = 404};
  });
  const std::pair<std::string, std::string> cases[] = {
      {"file:///etc/passwd", "URL must be http(s): file:///etc/passwd"},
      {"http://127.0.0.1:1/", "Transport error: "},
      {server.url("/gone"), "HTTP 404 from " + server.url("/gone")},
      {server.url("/page"), "Invalid index JSON: "},
      {server.url("/future"), "Unsupported index schema 2"},
  };
  for (const auto& [url, error] : cases) {
    EXPECT_THAT(error_of(orvi.call("module_check_updates", {{"indexUrl", url}})),
                StartsWith(error));
  }
}

TEST_F(Updates, InstallOnlyThePublishedBytesWithTheSameRights) {
  // A merge patch replaces arrays whole but merges objects, so a changed "network" list supplants
  // ["a", "b"], while adding "filesystem" leaves it in place.
  const auto release = [](std::string_view changes) {
    Json patch = parsed(R"({"version": "2.0", "permissions": {"network": ["a", "b"]}})");
    patch.merge_patch(parsed(changes));
    return python_package("", to_compact(patch));
  };
  // The hash is passed separately from the package, so a case can claim a wrong one. The server
  // lives for one call only.
  const auto apply = [&](const std::string& package, const std::string& sha256, const char* id) {
    const HttpPeer server(HttpReply{.body = package});
    return orvi.call("module_apply_update",
                     {{"id", id}, {"url", server.url()}, {"sha256", sha256}});
  };
  set_up(release(R"({"version": "1.0"})"));

  const std::string widens =
      "Update changes permissions or runtime; install it manually after reviewing the package";
  // The first case has both a bad schema and a foreign id, which shows that validation comes
  // before the identity check. The same network names in another order already count as a change.
  const std::pair<const char*, std::string> refused[] = {
      {R"({"id": "other", "schema": 2})", "Unsupported manifest schema 2 (expected 1)"},
      {R"({"id": "other"})", "Update package does not match the installed module"},
      {R"({"permissions": {"network": ["b", "a"]}})", widens},
      {R"({"permissions": {"filesystem": ["/"]}})", widens},
      {R"({"runtime": "declarative", "fetch": {"url": "u"}})", widens},
  };
  for (const auto& [changes, error] : refused) {
    const std::string package = release(changes);
    EXPECT_EQ(error_of(apply(package, sha256_hex(package), "m")), error);
  }
  // The schedule is not among the rights, so changing it does not stand in the way of the update.
  const std::string good = release(R"({"schedule": {"seconds": 5}})");
  const std::string digest = sha256_hex(good);
  // The message quotes the expected hash untrimmed, though surrounding white space and capitals
  // are accepted, as the successful call below shows.
  EXPECT_EQ(error_of(apply(good, " AB", "m")), "Hash mismatch: expected  AB, got " + digest);
  EXPECT_EQ(error_of(apply(good, digest, "m::x")), "Cannot update an unknown module");
  // The refused packages must leave no version folder behind.
  EXPECT_THAT(list_folder(folder / "m"), ElementsAre("1.0"));

  must(apply(good, " " + to_upper(digest) + "\n", "m"));
  EXPECT_EQ(listed()["version"], "2.0");
  EXPECT_EQ(listed()["enabled"], false);
  EXPECT_EQ(orvi.activity().back(), "module|ok|Module installed · Mod|m v2.0 from m.omod");
}

}  // namespace
}  // namespace orvi
