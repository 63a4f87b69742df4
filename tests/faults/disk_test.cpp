// Real failures of the disk. The host runs in a user namespace of its own, where anyone may mount
// a small file system and where not even root may write into a read-only folder.

#include <cstdlib>
#include <sstream>

#include "support/checks.h"
#include "support/host_process.h"
#include "support/webhook_client.h"

namespace orvi {
namespace {

namespace fs = std::filesystem;

/// What strace saw the host do with its data folder, step by step; the host's output counts as
/// one "answer" however many lines it writes at once.
std::vector<std::string> steps_on_disk(const std::string& trace, const Path& folder) {
  const std::string file = fmt::format(R"("{}")", (folder / "orvi-data.json").string());
  const std::string temporary = "<" + (folder / ".tmp").string();
  const std::string whole_folder = "<" + folder.string() + ">";
  std::vector<std::string> steps;
  const auto note = [&](const char* step) {
    if (steps.empty() || steps.back() != step) steps.emplace_back(step);
  };
  std::istringstream lines(trace);
  for (std::string line; std::getline(lines, line);) {
    // After the thread's number.
    const std::string call = line.substr(std::min(line.find(' '), line.size()));
    const auto has = [&](std::string_view part) { return call.find(part) != std::string::npos; };
    const bool sync = has(" fsync(") || has(" fdatasync(");
    if (has(" write(1<")) note("answer");
    if (sync && has(temporary)) note("sync file");
    if (sync && has(whole_folder)) note("sync folder");
    if (has(" rename") && has(file)) note("rename");
  }
  return steps;
}

TEST(RealDisk, AChangeIsSyncedRenamedAndItsFolderSyncedBeforeItIsAnswered) {
  const HostHome home;
  const Path trace = home.path() / "trace";
  // LeakSanitizer, where there is one, cannot look at a process that strace traces.
  HostProcess host(
      home, {"LSAN_OPTIONS=detect_leaks=0", "strace", "-f", "-qq", "-y", "-o", trace.string(), "-e",
             "trace=write,fsync,fdatasync,rename,renameat,renameat2"});
  must(host.call("get_state"));
  must(host.call("delete_task", {{"id", "task-refund-8841"}}));
  EXPECT_EQ(host.finish(), 0);

  std::vector<std::string> steps = steps_on_disk(read_file(trace), home.data_folder());
  const auto first_answer = std::ranges::find(steps, "answer");
  ASSERT_NE(first_answer, steps.end()) << read_file(trace);
  steps.erase(steps.begin(), first_answer + 1);
  EXPECT_THAT(steps, ElementsAre("sync file", "rename", "sync folder", "answer"));
}

class FailingDisk : public testing::Test {
 protected:
  void SetUp() override {
    if (std::system("unshare --map-root-user --mount true") != 0) {
      GTEST_SKIP() << "this machine allows no user namespaces";
    }
  }

  static WebhookReply post_task(HostProcess& host) {
    const Json token = must(host.call("get_state"))["sources"][1]["token"];
    return post(host.webhook_url("/ingest/s-email?token=" + token.get<std::string>()));
  }

  /// Expects every change to fail with `cause`, and memory to stay equal to the file.
  static void expect_refusals(HostProcess& host, const Path& folder, const std::string& cause) {
    const Json before = must(host.call("get_state"));
    const WebhookReply reply = post_task(host);
    EXPECT_EQ(reply.status, 500);
    EXPECT_EQ(reply.body["error"], "Could not save incoming task: " + cause);
    EXPECT_EQ(error_of(host.call("delete_task", {{"id", "task-refund-8841"}})), cause);
    EXPECT_EQ(must(host.call("get_state")), before);
    EXPECT_EQ(parsed(read_file(folder / "orvi-data.json")), before);
    EXPECT_THAT(list_folder(folder), Not(testing::Contains(StartsWith(".tmp"))));
  }

  static void expect_work_goes_on(HostProcess& host, const Path& folder) {
    EXPECT_EQ(post_task(host).status, 201);
    EXPECT_EQ(parsed(read_file(folder / "orvi-data.json"))["tasks"].size(), 7);
  }

  HostHome home;
};

TEST_F(FailingDisk, AFullOneRefusesChangesUntilThereIsRoom) {
  // The seed moves onto a file system of 128 KiB that is mounted over the data folder.
  constexpr auto script = R"(exec 9<"$0/orvi-data.json" && mount -t tmpfs -o size=128k disk "$0" &&
                             cat <&9 >"$0/orvi-data.json" && exec "$1")";
  HostProcess host(
      home, {"unshare", "--map-root-user", "--mount", "sh", "-c", script, home.data_folder()});
  must(host.call("get_state"));
  const Path folder = fmt::format("/proc/{}/root{}", host.pid(), home.data_folder().string());

  // Room for the start of the file but not for its end, so that the first write is a short one.
  write_file(folder / "ballast", std::string(fs::space(folder).available - 8'192, 'x'));
  expect_refusals(host, folder, "Could not write Orvi data: No space left on device");
  fs::remove(folder / "ballast");
  expect_work_goes_on(host, folder);
}

TEST_F(FailingDisk, AFolderThatCannotBeWrittenRefusesChangesUntilItCan) {
  HostProcess host(home, {"unshare", "--user"});
  must(host.call("get_state"));
  fs::permissions(home.data_folder(), fs::perms::owner_read | fs::perms::owner_exec);
  expect_refusals(host, home.data_folder(),
                  "Could not create temporary data file: Permission denied");
  fs::permissions(home.data_folder(), fs::perms::owner_all);
  expect_work_goes_on(host, home.data_folder());
}

}  // namespace
}  // namespace orvi
