#include "platform/process.h"

#include <fcntl.h>

#include <csignal>
#include <future>

#include "base/text.h"
#include "platform/linux/descriptor.h"
#include "support/checks.h"
#include "support/processes.h"
#include "support/temp_folder.h"

namespace orvi {
namespace {

ProcessCommand shell_script(std::string script) {
  return {.program = "sh", .arguments = {"-c", std::move(script)}};
}

TEST(Process, GetsItsArgumentsFolderAndVariablesAsTheyAreAndAnEmptyInput) {
  const TempFolder folder;
  const Finished end = run_to_end({
      .program = "sh",
      .arguments = {"-c", R"sh(cat; echo "$0|$HOME|$(pwd -P)"; echo oops >&2; exit 3)sh",
                    "a b;$(x)"},
      .working_folder = folder.path(),
      .environment = {{"HOME", "é=\"1\""}},
  });
  EXPECT_EQ(end.output, "a b;$(x)|é=\"1\"|" + canonical(folder.path()).string() + "\n");
  EXPECT_EQ(end.errors, "oops\n");
  EXPECT_EQ(end.status.code, 3);
  EXPECT_EQ(run_to_end(shell_script("kill -TERM $$")).status.signal, SIGTERM);
}

TEST(Process, InheritsNoDescriptorAndNoSignalSetting) {
  const Descriptor inheritable(::open("/dev/null", O_RDONLY));
  EXPECT_EQ(run_to_end(shell_script("ls /proc/$$/fd; true")).output, "0\n1\n2\n");

  const auto old_handler = std::signal(SIGUSR1, SIG_IGN);
  auto statuses = std::async(std::launch::async, [] {
    sigset_t blocked;
    ::sigemptyset(&blocked);
    ::sigaddset(&blocked, SIGUSR2);
    ::pthread_sigmask(SIG_BLOCK, &blocked, nullptr);
    return run_to_end({.program = "cat", .arguments = {"/proc/self/status"}}).output;
  });
  // The last eight digits are the signals up to 32, the first of those that libc keeps to itself.
  EXPECT_THAT(statuses.get(), testing::ContainsRegex("SigBlk:\t0{16}\nSigIgn:\t.{8}[08]0{7}\n"));
  std::signal(SIGUSR1, old_handler);
}

TEST(Process, SaysWhyItCannotStart) {
  const TempFolder folder;
  const Path script = folder.path() / "no-interpreter-line";
  write_file(script, "echo a shell would run this");
  permissions(script, std::filesystem::perms::owner_all);

  const std::pair<ProcessCommand, std::string> cases[] = {
      {{.program = ""}, "\"\" was not found"},
      {{.program = "/no/such/program"}, "No such file or directory"},
      {{.program = script}, "Exec format error"},
      {{.program = "true", .working_folder = script}, "Not a directory"},
      {{.program = "true", .environment = {{"A", std::string("a\0b", 3)}}},
       "an argument or a variable holds a NUL character"},
      {{.program = "true", .environment = {{"A", "a"}, {"BIG", std::string(3'000'000, 'x')}}},
       "BIG is larger than the system can pass on (3000000 bytes)"},
  };
  for (const auto& [command, error] : cases) EXPECT_EQ(error_of(start_process(command)), error);
}

TEST(Process, KillEndsTheGroupAndTheWaitWhoeverHoldsTheStreams) {
  // Each prints the id of a process that has to end.
  for (const char* script : {
           "sleep 600 & echo $!; wait",
           "sleep 600 & echo $!",
           "echo $$; exec sleep 600 >&- 2>&-",
           "setsid sh -c \"echo $$; while echo; do sleep 0.1; done >&2\" & wait",
       }) {
    SCOPED_TRACE(script);
    const auto process = must(start_process(shell_script(script)));
    std::promise<std::string> printed;
    auto waiting = std::async(std::launch::async, [&] {
      return process->wait([&](std::string_view pid) { printed.set_value(std::string(pid)); },
                           [](std::string_view) {});
    });
    const std::string pid = printed.get_future().get();
    ASSERT_TRUE(is_alive(pid));
    must(process->kill());
    must(waiting.get());
    EXPECT_TRUE(eventually([&] { return !is_alive(pid); }));
  }
}

TEST(Process, LeavesNoZombieAndWhatEndedByItselfLeftRunningAlone) {
  const Orphans orphans;
  const std::string output = run_to_end(shell_script("sleep 600 >&- 2>&- & echo $$ $!")).output;
  const auto [child, helper] = split_once(output, " ");
  EXPECT_FALSE(exists(Path("/proc") / child));
  EXPECT_TRUE(is_alive(*helper));
  orphans.end(*helper);
}

TEST(Process, OutlivesTheThreadThatStartedIt) {
  const TempFolder folder;
  ProcessCommand command = shell_script("until [ -e go ]; do sleep 0.01; done");
  command.working_folder = folder.path();
  const auto process = must(std::async(std::launch::async, start_process, command).get());
  write_file(folder.path() / "go", "");
  const auto ignore = [](std::string_view) {};
  EXPECT_TRUE(must(process->wait(ignore, ignore)).success());
}

}  // namespace
}  // namespace orvi
