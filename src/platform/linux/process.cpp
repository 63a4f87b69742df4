#include "platform/process.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/ioctl.h>
#include <sys/wait.h>

#include <array>
#include <atomic>
#include <csignal>
#include <cstdlib>
#include <tuple>

#include "platform/linux/descriptor.h"

namespace orvi {
namespace {

struct Pipe {
  Descriptor reader;
  Descriptor writer;

  bool open() {
    std::array<int, 2> ends{};
    if (::pipe2(ends.data(), O_CLOEXEC) < 0) return false;
    *this = {Descriptor(ends[0]), Descriptor(ends[1])};
    return true;
  }
};

/// Texts in the form that exec takes. They are made before the fork, after which nothing may
/// allocate.
class ExecList {
 public:
  explicit ExecList(std::vector<std::string> texts) : texts_(std::move(texts)) {
    for (std::string& text : texts_) pointers_.push_back(text.data());
    pointers_.push_back(nullptr);
  }
  ExecList(const ExecList&) = delete;
  ExecList& operator=(const ExecList&) = delete;

  [[nodiscard]] char* const* get() const { return pointers_.data(); }

  [[nodiscard]] bool holds_nul() const {
    return std::ranges::any_of(
        texts_, [](const std::string& text) { return text.find('\0') != std::string::npos; });
  }

 private:
  std::vector<std::string> texts_;
  std::vector<char*> pointers_;
};

ExecList argument_list(const Path& program, std::vector<std::string> arguments) {
  arguments.insert(arguments.begin(), program.string());
  return ExecList(std::move(arguments));
}

ExecList environment_list(const std::map<std::string, std::string>& added) {
  std::vector<std::string> entries;
  for (char** entry = environ; *entry; ++entry) {
    if (!added.contains(std::string(split_once(*entry, "=").first))) entries.emplace_back(*entry);
  }
  for (const auto& [name, value] : added) entries.push_back(fmt::format("{}={}", name, value));
  return ExecList(std::move(entries));
}

/// The system's own words for an oversized variable speak of arguments and name nothing.
Failure start_failure(int number, const ProcessCommand& command) {
  if (number != E2BIG || command.environment.empty()) return system_failure(number);
  const auto& [name, value] = *std::ranges::max_element(
      command.environment, {}, [](const auto& variable) { return variable.second.size(); });
  return fail("{} is larger than the system can pass on ({} bytes)", name, value.size());
}

/// Has the kernel kill the calling process's group when the other end of the pipe closes.
bool kill_group_on_hangup(const Descriptor& end) {
  return ::fcntl(end.get(), F_SETOWN, -::getpid()) == 0 &&
         ::fcntl(end.get(), F_SETSIG, SIGKILL) == 0 && ::fcntl(end.get(), F_SETFL, O_ASYNC) == 0;
}

/// No handler of ours may run in the child, so signals wait until it has reset them.
pid_t fork_with_default_signals() {
  sigset_t all;
  sigset_t mask;
  ::sigfillset(&all);
  ::pthread_sigmask(SIG_SETMASK, &all, &mask);
  const pid_t pid = ::fork();
  if (pid == 0) {
    for (int number = 1; number < NSIG; ++number) std::signal(number, SIG_DFL);
    ::sigemptyset(&mask);
  }
  ::pthread_sigmask(SIG_SETMASK, &mask, nullptr);
  return pid;
}

/// Reads once from a stream that has something to say; at its end, takes it out of the poll.
Result<> pass_on(pollfd& stream, const Process::Sink& sink) {
  if (stream.revents == 0) return {};
  std::array<char, 8192> buffer{};
  const auto count =
      retry_interrupted([&] { return ::read(stream.fd, buffer.data(), buffer.size()); });
  if (count < 0) return system_failure();
  if (count == 0) {
    stream.fd = -1;
  } else {
    sink(std::string_view(buffer.data(), count));
  }
  return {};
}

/// Passes on what a stream holds now, and no more: whoever else holds it may write for ever.
Result<> pass_on_rest(const pollfd& stream, const Process::Sink& sink) {
  if (stream.fd < 0) return {};
  int waiting = 0;
  if (::ioctl(stream.fd, FIONREAD, &waiting) < 0) return system_failure();
  std::array<char, 8192> buffer{};
  while (waiting > 0) {
    const std::size_t wanted = std::min(buffer.size(), static_cast<std::size_t>(waiting));
    const auto count = retry_interrupted([&] { return ::read(stream.fd, buffer.data(), wanted); });
    if (count < 0) return system_failure();
    if (count == 0) break;
    sink(std::string_view(buffer.data(), count));
    waiting -= static_cast<int>(count);
  }
  return {};
}

/// Returns once a child of ours, which is not reaped yet, has died.
void wait_until_dead(pid_t pid) {
  siginfo_t end{};
  retry_interrupted([&] { return ::waitid(P_PID, pid, &end, WEXITED | WNOWAIT); });
}

/// Keeps the group alive when the pipe closes.
void disarm(const Descriptor& end) {
  const int flags = ::fcntl(end.get(), F_GETFL);
  if (flags >= 0) ::fcntl(end.get(), F_SETFL, flags & ~O_ASYNC);
}

class SystemProcess final : public Process {
 public:
  /// The child is reaped only here, so that until now its id cannot name another process.
  ~SystemProcess() override {
    if (pid_ <= 0) return;
    if (!ended_by_itself_) std::ignore = kill();
    retry_interrupted([&] { return ::waitpid(pid_, nullptr, 0); });
  }

  Result<> start(const Path& program, const ProcessCommand& command) {
    const ExecList arguments = argument_list(program, command.arguments);
    const ExecList environment = environment_list(command.environment);
    if (arguments.holds_nul() || environment.holds_nul()) {
      return fail("an argument or a variable holds a NUL character");
    }

    Pipe exec_error;
    killed_ = Descriptor(::eventfd(0, EFD_CLOEXEC));
    if (!killed_ || !output_.open() || !errors_.open() || !lifeline_.open() || !exec_error.open()) {
      return system_failure();
    }

    pid_ = fork_with_default_signals();
    if (pid_ < 0) return system_failure();
    if (pid_ == 0) {
      if (set_up_child(command.working_folder)) {
        ::execve(program.c_str(), arguments.get(), environment.get());
      }
      const int number = errno;
      ::_exit(::write(exec_error.writer.get(), &number, sizeof number) < 0 ? 126 : 127);
    }

    for (Pipe* pipe : {&output_, &errors_, &exec_error}) pipe->writer = {};
    int number = 0;
    retry_interrupted([&] { return ::read(exec_error.reader.get(), &number, sizeof number); });
    if (number != 0) return start_failure(number, command);
    return {};
  }

  Result<ExitStatus> wait(const Sink& output, const Sink& errors) override {
    if (const Result<> read = read_streams(output, errors); !read) return fail(read.error());
    siginfo_t end{};
    if (retry_interrupted([&] { return ::waitid(P_PID, pid_, &end, WEXITED | WNOWAIT); }) < 0) {
      return system_failure();
    }
    if (!killed_by_us_) {
      // What it started and left running, such as an editor, is the user's now.
      ended_by_itself_ = true;
      disarm(lifeline_.reader);
      disarm(lifeline_.writer);
    }
    if (end.si_code == CLD_EXITED) return ExitStatus{.code = end.si_status};
    return ExitStatus{.signal = end.si_status};
  }

  Result<> kill() override {
    killed_by_us_ = true;
    ::eventfd_write(killed_.get(), 1);
    ::kill(-pid_, SIGKILL);
    // The child may have left its group.
    if (::kill(pid_, SIGKILL) < 0) return system_failure();
    return {};
  }

 private:
  /// Runs between fork and exec, where only system calls are safe.
  [[nodiscard]] bool set_up_child(const Path& working_folder) const {
    return ::setpgid(0, 0) == 0 && kill_group_on_hangup(lifeline_.reader) &&
           kill_group_on_hangup(lifeline_.writer) &&
           ::dup2(::open("/dev/null", O_RDONLY), STDIN_FILENO) >= 0 &&
           ::dup2(output_.writer.get(), STDOUT_FILENO) >= 0 &&
           ::dup2(errors_.writer.get(), STDERR_FILENO) >= 0 &&
           ::close_range(STDERR_FILENO + 1, ~0U, CLOSE_RANGE_CLOEXEC) == 0 &&
           ::chdir(working_folder.c_str()) == 0;
  }

  Result<> read_streams(const Sink& output, const Sink& errors) {
    std::array watched{pollfd{output_.reader.get(), POLLIN}, pollfd{errors_.reader.get(), POLLIN},
                       pollfd{killed_.get(), POLLIN}};
    auto& [output_stream, error_stream, killed] = watched;
    while (output_stream.fd >= 0 || error_stream.fd >= 0) {
      if (retry_interrupted([&] { return ::poll(watched.data(), watched.size(), -1); }) < 0) {
        return system_failure();
      }
      if (killed.revents != 0) return pass_on_rest_after_death(watched, output, errors);
      if (auto read = pass_on(output_stream, output); !read) return read;
      if (auto read = pass_on(error_stream, errors); !read) return read;
    }
    return {};
  }

  /// What the child wrote before it was killed is not lost with it.
  Result<> pass_on_rest_after_death(const std::array<pollfd, 3>& watched, const Sink& output,
                                    const Sink& errors) const {
    wait_until_dead(pid_);
    return pass_on_rest(watched[0], output).and_then([&] {
      return pass_on_rest(watched[1], errors);
    });
  }

  pid_t pid_ = 0;
  std::atomic<bool> killed_by_us_ = false;
  bool ended_by_itself_ = false;
  Pipe output_;
  Pipe errors_;
  Descriptor killed_;

  /// We alone hold its ends, and each kills the group when the other closes: which they do when
  /// this program ends, even by SIGKILL. A parent-death signal would reach the child only, and
  /// would follow the thread that started it.
  Pipe lifeline_;
};

}  // namespace

Result<std::unique_ptr<Process>> start_process(const ProcessCommand& command) {
  std::error_code error;
  const std::optional program = contains(command.program, "/")
                                    ? std::filesystem::absolute(command.program, error)
                                    : find_program(command.program);
  if (!program) return fail("\"{}\" was not found", to_valid_utf8(command.program));
  auto process = std::make_unique<SystemProcess>();
  if (const Result<> started = process->start(*program, command); !started) {
    return fail(started.error());
  }
  return process;
}

std::optional<Path> find_program(std::string_view name) {
  const char* search_path = std::getenv("PATH");
  for (const std::string_view folder : split(search_path ? search_path : "/usr/bin:/bin", ':')) {
    std::error_code ignored;
    Path file = std::filesystem::absolute(Path(folder) / name, ignored);
    if (is_regular_file(file, ignored) && ::access(file.c_str(), X_OK) == 0) return file;
  }
  return std::nullopt;
}

}  // namespace orvi
