/*
 * Builds packages in memory, hands their bytes to review_package, and compares the manifest,
 * digest or error text that comes back. The archive tests are repeated for four compression
 * methods: one reads entries directly through Archive, the other damages a whole package at
 * random. The last test leaves archives out and passes patched manifests straight to
 * validate_manifest. Most expectations are exact texts or prefixes, so a reworded message or a
 * changed order of checks shows up here.
 */
#include "modules/review.h"

#include <random>

#include "base/crypto.h"
#include "json/write.h"
#include "modules/packages.h"
#include "modules/validation.h"
#include "support/checks.h"

namespace orvi {
namespace {

// Gives "(no error)" when the review succeeds, so a case that is wrongly accepted shows up as a
// differing text.
std::string review_error(const std::vector<PackedEntry>& entries) {
  return error_of(review_package(pack(entries)));
}

TEST(Review, AnswersTheWholeManifestWithItsDefaultsAndTheDigest) {
  // The members are deliberately out of order and include an unknown one. The answer has a fixed
  // member order, drops "unknown" and fills in defaults, yet keeps the free-form headers, sorted
  // by key and with 2.0 still a fraction. The "assets/" folder entry must not disturb the review.
  const std::string package = pack({{"assets/"}, {"module.json", R"({
      "fetch": {"url": "u", "headers": {"b": 1, "a": 2.0}}, "version": "1", "name": "Mod", "id": "m",
      "schema": 1, "unknown": [], "config": [{"key": "k", "label": "K", "type": "enum"}],
      "variables": [{"path": "a.b"}], "actions": [{"id": "go", "label": "Go"}]})"}});
  // The digest covers the bytes of the whole package, not just its manifest.
  EXPECT_EQ(to_compact(must(review_package(package))),
            R"({"manifest":{"schema":1,"id":"m","name":"Mod","version":"1","description":"",)"
            R"("author":"","runtime":"declarative","entry":null,"targetSourceId":"",)"
            R"("schedule":{"kind":"interval","seconds":900},"config":[{"key":"k","label":"K",)"
            R"("type":"enum","required":false,"options":[],"default":null,"help":""}],)"
            R"("permissions":{"network":[],"filesystem":[]},"stateFiles":[],)"
            R"("variables":[{"path":"a.b","label":"","type":""}],"actions":[{"id":"go",)"
            R"("label":"Go","description":"","danger":false,"confirm":"","closesCard":false}],)"
            R"("suggestedRules":[],"fetch":{"url":"u","method":"GET","headers":{"a":2.0,"b":1},)"
            R"("body":null},"payload":null},"digest":")" +
                sha256_hex(package) + "\"}");
}

TEST(Review, RefusesWhatIsNoArchive) {
  // A ZIP keeps its directory at the end, so the first 200 bytes begin like a proper archive but
  // lack what is needed to list the entries.
  const std::string whole = python_package("");
  for (const std::string& bytes : {std::string(), std::string("text"), whole.substr(0, 200)}) {
    EXPECT_THAT(error_of(review_package(bytes)), StartsWith("Not a valid .omod (ZIP) file: "));
  }
}

TEST(Review, RefusesUnsafeAndDuplicatePaths) {
  // One case for each rule: empty path, empty, "." and ".." components, absolute path, colon,
  // backslash, and a component that ends in a dot or a space.
  for (const char* path :
       {"", "a//b", "./x", "x/../y", "..", "/abs", "C:x", "a\\b", "a.", "a /b"}) {
    EXPECT_FALSE(is_safe_package_path(path)) << path;
  }
  // Dots and spaces are refused by position only: a leading dot, a space inside a name and ".."
  // inside a longer name are all fine.
  EXPECT_TRUE(is_safe_package_path(".hidden/a b/é..x"));
  EXPECT_EQ(review_error({{"../up/"}}), "Unsafe package path: ../up/");
  // Paths are compared without the trailing slash and without regard to case, also beyond ASCII,
  // since such names would collide on some file systems. The message names the later entry.
  EXPECT_EQ(review_error({{"docs"}, {"docs/"}}), "Duplicate package path: docs/");
  EXPECT_EQ(review_error({{"été"}, {"ÉTÉ"}}), "Duplicate package path: ÉTÉ");
  EXPECT_EQ(review_error({{"module.json"}, {"module.json"}}),
            "Duplicate package path: module.json");

  // A ZIP stores each name twice, and rfind hits the later copy, in the directory at the end.
  // There "~" becomes byte 0x82, which is "é" in code page 437. The colon is there to get the path
  // refused, so that the error shows how the name was decoded.
  std::string old_code_page = pack({{"caf~:"}});
  old_code_page[old_code_page.rfind("caf~") + 3] = '\x82';
  EXPECT_EQ(error_of(review_package(old_code_page)), "Unsafe package path: café:");
}

TEST(Review, NeedsAReadableManifestAtTheRoot) {
  const std::string good = manifest_with();
  // Each entry is packed alone. The padded manifest is valid JSON, as trailing spaces are allowed,
  // so only its size of just over 8 MiB can refuse it. The big.bin package has no module.json
  // either, but the unsupported method is reported first: entries are checked before the manifest
  // is looked for.
  const std::pair<PackedEntry, std::string> cases[] = {
      {{"sub/module.json", good}, "Package is missing module.json at its root"},
      {{"module.json", "\xFF"}, "stream did not contain valid UTF-8"},
      {{"module.json", R"({"schema": 1})"}, "Invalid module.json: missing field `id`"},
      {{"module.json", manifest_with(R"({"schema": 2})")}, "Unsupported manifest schema 2"},
      {{"module.json", good + std::string(8 << 20, ' ')}, "Invalid module.json: larger than 8 MiB"},
      {{"module.json", good, R"({"declare": {"flag_bits": 1}})"},
       "Package entry module.json is encrypted"},
      {{"big.bin", good, R"({"declare": {"compress_type": 9}})"},
       "Package entry big.bin uses Deflate64"},
  };
  for (const auto& [entry, error] : cases) EXPECT_THAT(review_error({entry}), StartsWith(error));
}

// The parameter is the method name that the tests write into the options of each packed entry.
class ArchiveMethod : public testing::TestWithParam<const char*> {};
INSTANTIATE_TEST_SUITE_P(, ArchiveMethod, testing::Values("stored", "deflate", "bzip2", "zstd"));

TEST_P(ArchiveMethod, GivesTheContentAndNeverMoreThanWasDeclared) {
  // 100,000 bytes that hardly compress, then 300,000 that shrink to almost nothing: 400,000 in
  // all. A declared size of 10 is therefore too small and one of 500,000 too large.
  const std::string content = random_bytes(100'000) + std::string(300'000, 'x');
  // Puts header fields with false values into "declare"; an empty lie leaves the header as packed.
  const auto declaring = [&](std::string_view lie) {
    return fmt::format(R"({{"method": "{}", "declare": {{{}}}}})", GetParam(), lie);
  };
  const std::string package = pack({{"true", content, declaring("")},
                                    {"empty", "", declaring("")},
                                    {"checksum", content, declaring(R"("CRC": 1)")},
                                    {"bomb", content, declaring(R"("file_size": 10)")},
                                    {"short", content, declaring(R"("file_size": 500000)")}});
  Archive archive = must(Archive::open(package));
  ASSERT_EQ(archive.entries().size(), 5U);
  for (const ArchiveEntry& entry : archive.entries()) {
    std::string got;
    const Result<> read = archive.read(entry, [&](std::string_view piece) {
      got += piece;
      return Result<>();
    });
    // Pieces reach the callback before the read is known to fail, so the bound has to hold for
    // damaged entries too: "bomb" may deliver 10 bytes at most, not 400,000.
    EXPECT_LE(got.size(), entry.size) << entry.name;
    if (entry.name == "true" || entry.name == "empty") {
      // The entry's size picks the expected text: everything for "true", nothing for "empty".
      EXPECT_TRUE(read && got == content.substr(0, entry.size)) << error_of(read);
    } else {
      EXPECT_THAT(error_of(read), StartsWith("Package entry " + entry.name + " is damaged: "));
    }
  }
}

TEST_P(ArchiveMethod, NoDamageGetsAnotherManifestThroughTheReview) {
  const std::string package =
      pack({{"module.json", manifest_with(), fmt::format(R"({{"method": "{}"}})", GetParam())}});
  // Only manifests are compared, because the digest changes with any changed byte.
  const std::string original = to_compact(must(review_package(package)).manifest);
  // The fixed seed makes every run damage the same bytes, so a failure can be repeated.
  std::mt19937 random(1);
  for (int round = 0; round < 3000; ++round) {
    std::string damaged = package;
    // One, two or three hits by turns. A hit may write the value that was already there or land
    // where it does no harm, so passing the review is allowed; a different manifest is not.
    for (int hit = 0; hit <= round % 3; ++hit) {
      damaged[random() % damaged.size()] = static_cast<char>(random());
    }
    if (const Result<ModuleReview> review = review_package(damaged)) {
      ASSERT_EQ(to_compact(review->manifest), original);
    }
  }
}

TEST(Validation, NamesTheFirstRuleThatIsBroken) {
  const std::string fine = "(no error)";
  const std::string bad_id = "Module id must be lowercase letters, digits, '-', '_' or '.'";
  const std::string bad_version = "Module version must be a safe version identifier";
  // Digits are allowed in both members, so only the length decides: an id may have 64 characters
  // but not 65, a version 128 but not 129.
  const auto long_member = [](std::string_view key, std::size_t size) {
    return fmt::format(R"({{"{}": "{}"}})", key, std::string(size, '1'));
  };
  // Each patch is applied to a working Python manifest. Several break two rules to pin the order:
  // schema comes before id, an action's id before its label, and one action is checked completely
  // before the next, so the blank label of "a" is reported rather than the bad id "a.b".
  const std::pair<std::string, std::string> cases[] = {
      {R"({"schema": 2, "id": ""})", "Unsupported manifest schema 2 (expected 1)"},
      {R"({"id": "a.b-c_9", "version": "2.0.0-Beta+5"})", fine},
      {long_member("id", 64), fine},
      {long_member("id", 65), bad_id},
      {R"({"id": "Mod"})", bad_id},
      {R"({"id": ".."})", bad_id},
      {R"({"id": "a::b"})", bad_id},
      {R"({"id": ""})", bad_id},
      {long_member("version", 128), fine},
      {long_member("version", 129), bad_version},
      {R"({"version": ".."})", bad_version},
      {R"({"version": "1/2"})", bad_version},
      {R"({"variables": [{"path": " a.b-c "}, {"path": "a. .b"}]})",
       R"(Module variable path "a. .b" must be dot-separated field names)"},
      {R"({"actions": [{"id": "a", "label": "A"}, {"id": " a", "label": ""}]})",
       R"(Channel action id " a" must be unique and use letters, digits, '-' or '_')"},
      {R"({"actions": [{"id": "a", "label": " "}, {"id": "a.b", "label": "B"}]})",
       R"(Channel action "a" needs a label)"},
      {R"({"entry": null})", "Python modules need an entry file"},
      {R"({"entry": "../main.py"})", "Python entry must be a relative path inside the package"},
      {R"({"runtime": "declarative"})", "Declarative modules need a fetch spec"},
      {R"({"runtime": "Python"})", R"(Unknown runtime "Python" (declarative or python))"},
      {R"({"config": [{"key": "k", "label": "K", "type": "text"}]})",
       R"(Config field "k" has unknown type "text")"},
  };
  for (const auto& [patch, error] : cases) {
    // Reading must succeed for every patch, so that each error is known to come from validation.
    EXPECT_EQ(error_of(validate_manifest(must(read_module_manifest(manifest_with(patch))))), error)
        << patch;
  }
}

}  // namespace
}  // namespace orvi
