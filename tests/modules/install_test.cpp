/*
 * Installs and uninstalls packages, then compares the files on disk, the state file, the listed
 * instances and what the module does when run. The rule behind most tests is that an install takes
 * effect completely or leaves everything as it was, while saved settings and the instances' own
 * files outlive a replacement. Failures are provoked with damaged packages and with
 * `orvi.files.fail_when`, which can make a chosen file system step fail until `heal` is called.
 * The rest covers which packages and versions are listed, and what an uninstall takes away.
 */
#include "base/crypto.h"
#include "base/text.h"
#include "json/write.h"
#include "modules/module_fixture.h"
#include "modules/version.h"

namespace orvi {
namespace {

class Install : public ModuleFixture {
 protected:
  /// Everything in the modules folder, with the content of the files.
  std::map<Path, std::string> on_disk() {
    std::map<Path, std::string> found;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
      // Folders are recorded with empty content, so a stray or missing empty folder also shows up
      // in a comparison.
      found[entry.path()] = entry.is_regular_file() ? read_file(entry.path()) : "";
    }
    return found;
  }
};

TEST_F(Install, ExtractsThePackageAndAnswersItsDisabledDefaultInstance) {
  const Json summary = must(install(pack({
      {"module.json", manifest_with(R"({"config": [{"key": "n", "label": "N", "type": "number",
          "default": 5}, {"key": "a", "label": "A", "type": "string"}]})")},
      {"empty/"},
      {"lib/deep/é.py", "text", R"({"method": "zstd"})"},
      {"link", "/etc/passwd", R"({"declare": {"external_attr": 2717843456}})"},
  })));
  // A setting without a default is listed as null rather than left out.
  EXPECT_EQ(to_compact(summary["configValues"]), R"({"a":null,"n":5})");
  EXPECT_EQ(summary["enabled"], false);
  EXPECT_EQ(summary["channelId"], "s-agent");

  EXPECT_THAT(list_folder(folder), ElementsAre("m", "state.json"));
  EXPECT_THAT(list_folder(folder / "m/1.0"), ElementsAre("empty", "lib", "link", "module.json"));
  EXPECT_EQ(read_file(folder / "m/1.0/lib/deep/é.py"), "text");
  // The entry must come out as an ordinary file holding the path, not as a link that leads to it.
  EXPECT_FALSE(is_symlink(folder / "m/1.0/link"));
  EXPECT_THAT(orvi.activity(), ElementsAre("module|ok|Module installed · Mod|m v1.0 from m.omod"));
  EXPECT_EQ(orvi.events("modules:changed").size(), 1U);
}

TEST_F(Install, TakesOnlyTheBytesThatWereReviewed) {
  const std::string package = python_package("");
  Json arguments = install_arguments(package);
  // The second digest is the right one in capitals: the comparison is exact.
  for (const auto& digest : {std::string(), to_upper(sha256_hex(package)), sha256_hex("other")}) {
    arguments["reviewedDigest"] = digest;
    EXPECT_EQ(error_of(orvi.call("module_install", arguments)),
              "Package does not match the reviewed package");
  }
  EXPECT_EQ(error_of(install(pack({{"module.json", manifest_with()}, {"../../x"}}))),
            "Unsafe package path: ../../x");
  // The refusals come so early that not even the modules folder has been made.
  EXPECT_FALSE(exists(folder));
}

TEST_F(Install, AgainReplacesTheFilesKeepsTheSettingsAndDisablesOnlyTheDefaultInstance) {
  const std::string kept = R"({"key": "a", "label": "A", "type": "string", "default": "x"})";
  set_up(pack({{"module.json", manifest_with(R"({"config": [)" + kept + "]}")}, {"old.txt"}}));
  configure({{"a", "mine"}});
  enable("m::s-email");

  const Json summary = must(install(python_package(
      "",
      R"({"config": [{"key": "b", "label": "B", "type": "number", "default": 2},)" + kept + "]}")));
  // The saved "mine" outlasts the default "x", and the new setting starts with its own default.
  EXPECT_EQ(to_compact(summary["configValues"]), R"({"a":"mine","b":2})");
  EXPECT_EQ(listed("m")["enabled"], false);
  EXPECT_EQ(listed("m::s-email")["enabled"], true);
  EXPECT_THAT(list_folder(folder / "m/1.0"), ElementsAre("main.py", "module.json"));
}

TEST_F(Install, AgainOrOfANewVersionCarriesTheInstancesFilesOverAsTheyAre) {
  // Each run adds one letter and reports the file's size, so the titles 1, 2, 3 prove that the
  // file came along both times.
  const std::string counter = R"(
runs = os.path.join(os.environ['ORVI_STATE_DIR'], 'runs')
with open(runs, 'a') as file: file.write('x')
say({'title': str(os.path.getsize(runs))}))";
  const TempFolder outside;
  write_file(outside.path() / "secret", "not ours");
  set_up(python_package(counter));
  must(run());
  write_file(folder / "m/1.0/state/s-email/seen", "a");
  // The links must be carried over as links. Following them would copy files from outside into the
  // module's state.
  create_symlink(outside.path() / "secret", folder / "m/1.0/state/file-link");
  create_directory_symlink(outside.path(), folder / "m/1.0/state/folder-link");

  // The first round installs 1.0 over itself, the second moves on to 2.0. Each install disables
  // the instance, hence the `enable`.
  for (const char* patch : {"{}", R"({"version": "2.0"})"}) {
    must(install(python_package(counter, patch)));
    enable();
    must(run());
  }
  EXPECT_THAT(titles(), ElementsAre("1", "2", "3"));
  const Path kept = folder / "m/2.0/state";
  EXPECT_THAT(list_folder(kept), ElementsAre("file-link", "folder-link", "runs", "s-email"));
  EXPECT_EQ(read_file(kept / "s-email/seen"), "a");
  EXPECT_EQ(read_symlink(kept / "file-link"), outside.path() / "secret");
  EXPECT_EQ(read_symlink(kept / "folder-link"), outside.path());
  EXPECT_THAT(list_folder(outside.path()), ElementsAre("secret"));
}

TEST_F(Install, SavesTheDisabledStateBeforeTheNewFilesAreInPlaceAndPutsItBackIfItFails) {
  set_up(python_package("say({'title': 'old'})"));
  std::optional<Json> enabled_when_in_place;
  // Returning false lets a step go ahead. The one chosen is the sync of the module's folder, when
  // the new files are in place, and the state file is read at that very moment.
  orvi.files.fail_when([&](ReplaceStep step, const Path& where) {
    if (step != ReplaceStep::sync_folder || where != folder / "m") return false;
    enabled_when_in_place = parsed(read_file(state_file))["modules"]["m"]["enabled"];
    return true;
  });
  EXPECT_THAT(error_of(install(python_package("say({'title': 'new'})"))),
              EndsWith("injected fault"));
  orvi.files.heal();
  // The optional would still be empty had the step not occurred, so this also proves that the
  // fault was reached.
  EXPECT_EQ(enabled_when_in_place, Json(false));
  EXPECT_EQ(listed()["enabled"], true);
  must(run());
  EXPECT_THAT(titles(), ElementsAre("old"));
}

TEST_F(Install, ThatFailsChangesNothing) {
  set_up(python_package("say({'title': 'still works'})"));
  const auto before = on_disk();

  // The same version, a new version and a different module, as each changes other folders.
  for (const char* patch : {"{}", R"({"version": "2.0"})", R"({"id": "other"})"}) {
    SCOPED_TRACE(patch);
    const PackedEntry manifest{"module.json", manifest_with(patch)};
    EXPECT_THAT(error_of(install(pack({manifest, {"main.py", "x", R"({"declare": {"CRC": 1}})"}}))),
                StartsWith("Package entry main.py is damaged"));
    // "file" cannot be both a file and a folder.
    EXPECT_FALSE(install(pack({manifest, {"file"}, {"file/below"}})));
    EXPECT_EQ(on_disk(), before);

    // Fails each step of the file system in turn, until there is none left to fail.
    const std::string package = pack({manifest, {"lib/x.py", "x"}});
    // Round 1 fails the first step, round 2 lets one pass and fails the second, and so on. The
    // last step is known by its being the sync of the modules folder itself. If it were missed, a
    // later round would install without a fault and the assertion on the error would end the test.
    for (int failing = 1;; ++failing) {
      const auto steps = std::make_shared<int>(0);
      bool was_last = false;
      orvi.files.fail_when([&, steps](ReplaceStep step, const Path& where) {
        if (++*steps != failing) return false;
        was_last = step == ReplaceStep::sync_folder && where == folder;
        return true;
      });
      ASSERT_THAT(error_of(install(package)), EndsWith("injected fault")) << failing;
      orvi.files.heal();
      ASSERT_EQ(on_disk(), before) << failing;
      if (was_last) break;
    }
  }
  // The one entry belongs to the install in `set_up`; failed installs log nothing.
  EXPECT_EQ(orvi.activity().size(), 1U);
  must(run());
  EXPECT_THAT(titles(), ElementsAre("still works"));
}

TEST_F(Install, ThatWasInterruptedIsNeitherListedNorInherited) {
  write_file(folder / "+staging/package/module.json", manifest_with());
  // This file would turn up in the finished version if the old staging folder were reused.
  write_file(folder / "+staging/package/stale.py", "");
  EXPECT_THAT(listed_ids(), IsEmpty());
  must(install(python_package("")));
  EXPECT_THAT(list_folder(folder / "m/1.0"), ElementsAre("main.py", "module.json"));
}

TEST_F(Install, OfAModuleNamedLikeTheStateFileLeavesThatFileAlone) {
  const std::string package = python_package("say({'title': 'ran'})", R"({"id": "state.json"})");
  must(install(package));
  set_up(python_package(""));
  enable("state.json");
  must(run("state.json"));
  EXPECT_THAT(titles(), ElementsAre("ran"));

  // The second round uninstalls a module that is already gone, when only the state file still
  // bears that name.
  for (int twice = 0; twice < 2; ++twice) {
    must(call("module_uninstall", R"({"id": "state.json"})"));
    EXPECT_THAT(list_folder(folder), ElementsAre("m", "state.json"));
    EXPECT_EQ(listed("m")["enabled"], true);
  }
}

TEST_F(Install, ListShowsTheHighestVersionOfEachReadablePackageById) {
  // The folder names differ from the ids and sort the other way round, so the order shows that the
  // ids count. 1.10 ranks above 1.9 because the parts are compared as numbers.
  write_file(folder / "zeta/1.9/module.json", manifest_with(R"({"id": "a", "version": "1.9"})"));
  write_file(folder / "zeta/1.10/module.json", manifest_with(R"({"id": "a", "version": "1.10"})"));
  write_file(folder / "zeta/99", "a file is no version");
  write_file(folder / "alpha/1/module.json", manifest_with(R"({"id": "b"})"));
  write_file(folder / "broken/1/module.json", manifest_with(R"({"id": "c"})"));
  // The highest version is unreadable, so the package is left out altogether instead of falling
  // back to version 1.
  write_file(folder / "broken/2/module.json", "{");
  EXPECT_THAT(listed_ids(), ElementsAre("a", "b"));
  EXPECT_EQ(listed("a")["version"], "1.10");

  // Each run of digits gives one number and everything else only separates, so "rc03" counts as 3
  // and "-4" as 4. A number too large to hold becomes 0.
  EXPECT_THAT(version_key("rel2-rc03.-4"), ElementsAre(2, 3, 4));
  EXPECT_THAT(version_key("1234567890123456789012345.1"), ElementsAre(0, 1));
  EXPECT_THAT(version_key("beta"), IsEmpty());
}

TEST_F(Install, IsUndoneForOneInstanceOrForTheWholePackage) {
  set_up(python_package(""));
  must(install(python_package("", R"({"id": "m2"})")));
  enable("m::a");
  enable("m::b");

  must(call("module_uninstall", R"({"id": "m::a"})"));
  EXPECT_EQ(error_of(call("module_uninstall", R"({"id": "m::a"})")), "Unknown module instance");
  // Ids that match no module are answered without an error, and those that look like paths must
  // not reach any folder.
  for (const char* id : {"", ".", "..", "m/1.0", "../modules", "absent"}) {
    must(orvi.call("module_uninstall", {{"id", id}}));
  }
  EXPECT_THAT(listed_ids(), ElementsAre("m", "m::b", "m2"));

  // The plain id removes the whole package, so `m::b` goes too and only the record of "m2"
  // remains.
  must(call("module_uninstall", R"({"id": "m"})"));
  EXPECT_THAT(list_folder(folder), ElementsAre("m2", "state.json"));
  EXPECT_EQ(parsed(read_file(state_file))["modules"].size(), 1U);
}

}  // namespace
}  // namespace orvi
