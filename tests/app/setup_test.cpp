/*
 * Starts real host processes on prepared home folders to check what happens before the app can
 * serve: seeding, migration, refusal of bad files and the lock against a second copy. Most cases
 * look at both the exit code and the data file, since a failed start must leave the user's data
 * untouched. A `HostProcess` made as a temporary is gone at the end of its statement, which lets
 * the next one take the same home.
 */
#include "support/host_process.h"
#include "support/test_app.h"

namespace orvi {
namespace {

TEST(Setup, SeedsAFirstRunAndLoadsItOnTheSecond) {
  const HostHome home;
  std::filesystem::remove_all(home.data_folder());
  const Json first = must(HostProcess(home).call("get_state"));
  EXPECT_EQ(first["sources"].size(), 5);
  EXPECT_EQ(first["rules"].size(), 4);
  ASSERT_EQ(first["tasks"].size(), 6);
  // The second sample is made with a due time of -3 minutes, so it is overdue from the start.
  EXPECT_LT(first["tasks"][1]["dueAt"], now_ms());
  EXPECT_EQ(parsed(read_file(home.data_file())), first);

  // Only names that a save could have made are its leftovers; the user's own files stay.
  const std::string users_own[] = {".tmp1.json", ".tmp-abcde", ".tmp_12345", ".tmpAb12C",
                                   ".tmpAb12Cde"};
  // A leftover is ".tmp" and exactly six letters or digits. The names to keep each miss that
  // narrowly: "Ab12C" has five, "Ab12Cde" seven, and "-abcde" and "_12345" hold another character.
  write_file(home.data_folder() / ".tmpAb12Cd", "left by a crash");
  for (const std::string& name : users_own) write_file(home.data_folder() / name, "kept");
  EXPECT_EQ(must(HostProcess(home).call("get_state")), first);
  EXPECT_FALSE(exists(home.data_folder() / ".tmpAb12Cd"));
  for (const std::string& name : users_own) EXPECT_TRUE(exists(home.data_folder() / name)) << name;
}

TEST(Setup, MigratesAnOldFile) {
  const HostHome home;
  // With no version the file counts as old. The trigger becomes a rule whose id is made of the
  // source's id and the trigger's place, here "s" and 0.
  write_file(home.data_file(), R"({"settings": {"webhookPort": 0},
    "sources": [{"id": "s", "label": "S", "triggers": [{"contains": "now"}]}]})");
  EXPECT_EQ(HostProcess(home).finish(), 0);
  const Json stored = parsed(read_file(home.data_file()));
  EXPECT_EQ(stored["version"], 2);
  EXPECT_EQ(stored["rules"][0]["id"], "legacy-s-0");
}

TEST(Setup, EndsOnABadFileAndLeavesItAlone) {
  // An empty file is an error, not a first run. The second case is valid JSON but an incomplete
  // task, and the third fails earlier, on reading, as 0xFF cannot occur in UTF-8.
  const std::pair<std::string, std::string> cases[] = {
      {"", "parse"},
      {R"({"tasks": [{"id": "1"}]})", "parse"},
      {"{\"x\": \"\xFF\"}", "read"},
  };
  const HostHome home;
  for (const auto& [content, verb] : cases) {
    write_file(home.data_file(), content);
    HostProcess host(home);
    EXPECT_EQ(host.finish(), 1);
    EXPECT_THAT(host.errors(), StartsWith(fmt::format("Failed to setup app: Could not {} Orvi data "
                                                      "at {}: ",
                                                      verb, home.data_file().string())));
    EXPECT_THAT(host.errors(), EndsWith(". The original file was not changed.\n"));
    EXPECT_EQ(read_file(home.data_file()), content);
  }
}

TEST(Setup, NeedsAPlaceForItsData) {
  const HostHome home;
  // Neither variable gives a usable folder: one path is relative, the other is empty.
  HostProcess host(home, {"XDG_DATA_HOME=relative", "HOME="});
  EXPECT_EQ(host.finish(), 1);
  EXPECT_THAT(host.errors(), HasSubstr("Could not locate Orvi data directory: "));
}

TEST(Setup, RefusesASecondCopyUntilTheFirstHasEnded) {
  const HostHome home;
  HostProcess first(home);
  // An answer proves that the first host is up and holds the lock before the second one starts.
  must(first.call("get_state"));
  HostProcess second(home);
  EXPECT_EQ(second.finish(), 1);
  EXPECT_THAT(second.errors(), StartsWith("Failed to setup app: Orvi is already running"));
  // Killed rather than asked to finish, to show that the lock goes with its process and leaves
  // nothing that blocks the next start.
  first.kill();
  EXPECT_TRUE(HostProcess(home).call("get_state"));
}

TEST(Setup, NoChildInheritsTheLock) {
  TestApp orvi;
  // A plain shell, which takes every descriptor that is not marked close-on-exec.
  const std::string holds_folder = "ls -l /proc/$$/fd | grep -q " + orvi.folders.data.string();
  // `grep` exits with 0 when it finds the data folder among the shell's open descriptors, so any
  // other result is the wanted one.
  EXPECT_NE(std::system(holds_folder.c_str()), 0);
}

}  // namespace
}  // namespace orvi
