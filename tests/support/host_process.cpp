/*
 * Runs the host as a child process and talks to it in lines over its standard streams. send()
 * files a promise under a fresh id and writes the command; the reader thread cuts the output into
 * lines, and hear() settles the promise with that id or records an event or the port. The caller
 * and the reader share this state through `heard_`. When the output ends, whatever is still
 * awaited gets an error.
 */
#include "support/host_process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>

#include <array>
#include <csignal>

#include "json/write.h"
#include "platform/folders.h"
#include "store/sample_content.h"
#include "support/checks.h"
#include "support/processes.h"

namespace orvi {
namespace {

/// Sockets rather than pipes, since writing to one whose reader has died need raise no signal.
std::pair<Descriptor, Descriptor> connected_pair() {
  std::array<int, 2> ends{};
  // Close-on-exec keeps the parent's ends out of the child. With a copy of its own input's other
  // end, the child would never see that input end. The copies made by dup2 for its standard
  // streams do not carry the flag.
  if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends.data()) < 0) {
    must(Result<>(system_failure()));
  }
  return {Descriptor(ends[0]), Descriptor(ends[1])};
}

pid_t spawn_host(std::vector<std::string> command, const Path& program, int input, int output,
                 const Path& errors) {
  command.insert(command.begin(), "env");
  command.emplace_back(program);
  std::vector<char*> arguments;
  // These pointers reach into the strings of `command`, so they are taken after its last
  // insertion, which may move them.
  for (std::string& argument : command) arguments.push_back(argument.data());
  arguments.push_back(nullptr);

  posix_spawn_file_actions_t streams;
  posix_spawn_file_actions_init(&streams);
  posix_spawn_file_actions_adddup2(&streams, input, STDIN_FILENO);
  posix_spawn_file_actions_adddup2(&streams, output, STDOUT_FILENO);
  // A file needs no reader, so the child never blocks on it, and errors() can read it while the
  // child runs.
  posix_spawn_file_actions_addopen(&streams, STDERR_FILENO, errors.c_str(), O_WRONLY | O_CREAT,
                                   S_IRUSR | S_IWUSR);
  pid_t pid = 0;
  const int error = posix_spawnp(&pid, "env", &streams, nullptr, arguments.data(), environ);
  posix_spawn_file_actions_destroy(&streams);
  // The program spawned is env, so this catches a failure to start env. A host that env cannot run
  // shows up later, as env's exit code.
  if (error != 0) must(Result<>(system_failure(error)));
  return pid;
}

/// The libraries that `program` loads from this build, as ldd(1) finds them.
std::vector<Path> libraries_of_the_build(const Path& program) {
  const Finished listed = run_to_end({.program = "ldd", .arguments = {program.string()}});
  if (!listed.status.success()) throw std::runtime_error("ldd failed: " + listed.errors);
  std::vector<Path> libraries;
  for (const std::string_view line : split(listed.output, '\n')) {
    // From "libx.so => /build/libx.so (0x7f00)" this takes "/build/libx.so". Lines without an
    // arrow name no file that was searched for.
    const auto found = split_once(line, " => ").second;
    if (!found) continue;
    const Path library(std::string(split_once(*found, " (").first));
    // The slash keeps out a sibling folder whose name merely starts like the build folder's.
    if (library.string().starts_with(ORVI_BUILD_DIR "/")) libraries.push_back(library);
  }
  return libraries;
}

}  // namespace

HostCopy copy_host(const Path& folder) {
  const Path program = ORVI_HOST_PATH;
  std::filesystem::copy_file(program, folder / program.filename());
  for (const Path& library : libraries_of_the_build(program)) {
    std::filesystem::copy_file(library, folder / library.filename());
  }
  return {.program = folder / program.filename(),
          .library_path = "LD_LIBRARY_PATH=" + folder.string()};
}

HostHome::HostHome() {
  seed(first_run_content());
}

void HostHome::seed(const AppData& data) const {
  AppData on_free_port = data;
  // Port 0 lets the system choose, so hosts running side by side do not collide. hear() learns the
  // real port from the host's output.
  on_free_port.settings.webhook_port = 0;
  write_file(data_file(), write_app_data_json(on_free_port).text());
}

Path HostHome::data_folder() const {
  return path() / "data" / application_id;
}

HostProcess::HostProcess(const HostHome& home, std::vector<std::string> launcher,
                         const Path& program) {
  auto [input, child_input] = connected_pair();
  auto [output, child_output] = connected_pair();
  // They go in front because a launcher may end in a command, and anything after that would be its
  // arguments.
  launcher.insert(launcher.begin(), {"XDG_DATA_HOME=" + (home.path() / "data").string(),
                                     "XDG_STATE_HOME=" + (home.path() / "state").string()});
  // The child's ends close here when the constructor returns. From then on the death of the child
  // ends the loop in read_output().
  pid_ = spawn_host(std::move(launcher), program, child_input.get(), child_output.get(),
                    scratch_.path() / "stderr");
  input_.set(std::move(input));
  reader_ = std::jthread([this, output = std::move(output)] { read_output(output); });
}

HostProcess::~HostProcess() {
  if (pid_ != 0) kill();
  // A sanitizer speaks only through the child's standard error.
  EXPECT_THAT(errors(), Not(testing::ContainsRegex("Sanitizer|runtime error")));
}

std::future<Result<Json>> HostProcess::send(std::string_view command, Json arguments) {
  std::promise<Result<Json>> answer;
  std::future<Result<Json>> future = answer.get_future();
  // The promise is filed before the line is written, so an answer cannot come back before there is
  // something to receive it.
  const std::int64_t id = heard_.with([&](Heard& heard) {
    if (heard.ended) {
      answer.set_value(fail("the host has ended"));
    } else {
      heard.awaited[heard.next_id] = std::move(answer);
    }
    return heard.next_id++;
  });
  const std::string line =
      to_compact(Json{{"id", id}, {"command", command}, {"args", std::move(arguments)}}) + '\n';
  // The lock keeps the lines of concurrent callers from mixing. The result is not looked at: if
  // the host is gone, the reader settles the promise with an error.
  input_.with(
      [&](Descriptor& input) { ::send(input.get(), line.data(), line.size(), MSG_NOSIGNAL); });
  return future;
}

Result<Json> HostProcess::call(std::string_view command, Json arguments) {
  return send(command, std::move(arguments)).get();
}

std::vector<Json> HostProcess::events(std::string_view name) {
  return heard_.with([&](Heard& heard) { return heard.events[std::string(name)]; });
}

std::uint16_t HostProcess::webhook_port() {
  const auto port = [&] { return heard_.with([](Heard& heard) { return heard.port; }); };
  if (!eventually([&] { return port() != 0; })) throw std::runtime_error("no webhook: " + errors());
  return port();
}

std::string HostProcess::webhook_url(std::string_view target) {
  return fmt::format("http://127.0.0.1:{}{}", webhook_port(), target);
}

int HostProcess::finish() {
  // Closing the input is what tells the host to end, so it comes before the wait. The reader is
  // joined last, as it stops when the host's end of the output closes.
  input_.set({});
  int status = 0;
  retry_interrupted([&] { return ::waitpid(pid_, &status, 0); });
  pid_ = 0;
  reader_.join();
  // A death by signal is reported as shells do: SIGKILL, number 9, gives 137.
  return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

void HostProcess::kill() {
  if (pid_ == 0) return;  // Reaped: the id may be another program's by now, and 0 is our group.
  ::kill(pid_, SIGKILL);
  finish();
}

void HostProcess::read_output(const Descriptor& output) {
  std::string line;
  std::array<char, 65'536> chunk{};
  for (ssize_t count = 0; (count = ::read(output.get(), chunk.data(), chunk.size())) > 0;) {
    std::vector pieces = split({chunk.data(), static_cast<std::size_t>(count)}, '\n');
    const std::string_view unfinished = pieces.back();
    pieces.pop_back();
    // A line may span chunks. After "{a" and then "b}\n{c", the first piece completes "{ab}" and
    // "{c" waits in `line` for the next chunk.
    for (const std::string_view piece : pieces) hear(std::exchange(line, {}).append(piece));
    line += unfinished;
  }
  // Setting the flag and failing the promises under one lock leaves no gap: send() either files
  // its promise in time to be failed here, or sees `ended`.
  heard_.with([](Heard& heard) {
    heard.ended = true;
    for (auto& [id, answer] : heard.awaited) answer.set_value(fail("the host has ended"));
  });
}

void HostProcess::hear(std::string_view line) {
  if (!line.starts_with('{')) {
    if (const auto port = split_once(line, "listening on http://127.0.0.1:").second) {
      const auto number = static_cast<std::uint16_t>(std::stoi(std::string(*port)));
      heard_.with([&](Heard& heard) { heard.port = number; });
    }
    return;
  }
  // The library's parser, since an answer wraps data that may already nest as deeply as allowed.
  Json message = Json::parse(line);
  heard_.with([&](Heard& heard) {
    if (const auto event = text_member(message, "event")) {
      heard.events[*event].push_back(std::move(message["payload"]));
    } else if (auto call = heard.awaited.extract(integer_member(message, "id").value_or(0))) {
      const auto error = text_member(message, "error");
      call.mapped().set_value(error ? fail(*error) : Result<Json>(std::move(message["ok"])));
    }
  });
}

}  // namespace orvi
