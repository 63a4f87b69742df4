/*
 * Runs programs to their end while collecting what they print, reads the state of a process from
 * /proc, and lets the test process adopt and reap orphans.
 */
#include "support/processes.h"

#include <sys/prctl.h>
#include <sys/wait.h>

#include <charconv>
#include <csignal>

#include "base/text.h"
#include "platform/linux/descriptor.h"
#include "support/checks.h"

namespace orvi {

Finished run_to_end(const ProcessCommand& command) {
  Finished end;
  // Failing to start or to wait throws, but a non-zero exit does not: the caller has to check
  // `status`.
  end.status = must(must(start_process(command))
                        ->wait([&](std::string_view bytes) { end.output += bytes; },
                               [&](std::string_view bytes) { end.errors += bytes; }));
  return end;
}

bool is_alive(std::string_view pid) {
  const auto status = system_files().read(Path("/proc") / trim(pid) / "stat");
  // The state follows the name in parentheses, as in "42 (host) Z 1". A process without this file
  // is gone.
  return status && *status && !contains(**status, ") Z ");
}

Orphans::Orphans() {
  if (::prctl(PR_SET_CHILD_SUBREAPER, 1) < 0) must(Result<>(system_failure()));
}

Orphans::~Orphans() {
  ::prctl(PR_SET_CHILD_SUBREAPER, 0);
}

void Orphans::end(std::string_view pid) const {
  // A printed id may end in a newline, which the check for a fully parsed number would reject.
  pid = trim(pid);
  pid_t id = 0;
  const auto [end, error] = std::from_chars(pid.begin(), pid.end(), id);
  siginfo_t state{};
  // Asks, without reaping, whether the id is a child of ours, dead or alive.
  if (error != std::errc{} || end != pid.end() || id <= 0 ||
      ::waitid(P_PID, id, &state, WEXITED | WNOHANG | WNOWAIT) < 0) {
    ADD_FAILURE() << "No child of ours has the id " << pid;
    return;
  }
  ::kill(id, SIGKILL);
  retry_interrupted([&] { return ::waitpid(id, nullptr, 0); });
}

}  // namespace orvi
