/*
 * Drives the built host program through commands, and watches its answers, events, error output,
 * processes and files. Each test gives the host a home folder of its own, and starting a second
 * `HostProcess` on the same home stands for a restart. The tick setting decides who starts runs:
 * with `no_ticks` the test does so by command, with `quick_ticks` the scheduler does. `adopt`
 * covers review, install and enabling in the order the host demands. The two example tests go on
 * through settings, a restart and an update from a local index to the uninstall, while the others
 * put the host under stops, kills, leftovers, floods and a broken state file.
 */
#include "base/crypto.h"
#include "base/text.h"
#include "json/write.h"
#include "modules/packages.h"
#include "support/checks.h"
#include "support/host_process.h"
#include "support/http_peer.h"
#include "support/processes.h"

// The module system as a whole, in a real process.

namespace orvi {
namespace {

// Ten milliseconds between ticks, so scheduled runs begin almost at once.
constexpr auto quick_ticks = "ORVI_HOST_TICK_MS=10";
// An hour between ticks keeps the scheduler out of tests that start their own runs.
constexpr auto no_ticks = "ORVI_HOST_TICK_MS=3600000";

Path example(std::string_view name) {
  return Path(ORVI_SOURCE_DIR) / "examples" / name;
}

/// Reviews a package, installs what was reviewed and enables it. Gives its manifest.
Json adopt(HostProcess& host, const std::string& package) {
  Json review = must(host.call("module_review", {{"bytes", byte_list(package)}}));
  Json arguments = install_arguments(package);
  // An install is refused unless this digest fits the package, so it is taken from the review of
  // these same bytes.
  arguments["reviewedDigest"] = review["digest"];
  const Json id = must(host.call("module_install", arguments))["id"];
  must(host.call("module_set_enabled", {{"id", id}, {"enabled", true}}));
  return review["manifest"];
}

void configure_and_enable(HostProcess& host, const std::string& id, const Json& config) {
  // Settings go in first, so that a new instance is not enabled while it still lacks them.
  must(host.call("module_save_config", {{"id", id}, {"config", config}}));
  must(host.call("module_set_enabled", {{"id", id}, {"enabled", true}}));
}

/// The newest task of a source whose title begins so; null when there is none.
Json card(HostProcess& host, std::string_view source_id, std::string_view title) {
  const Json data = must(host.call("get_state"));
  // The list runs from newest to oldest, so the first match is the newest.
  for (const Json& task : data["tasks"]) {
    if (task["sourceId"] == source_id && text_member(task, "title")->starts_with(title)) {
      return task;
    }
  }
  // Null is no object, so callers can poll with `is_object()` until the card arrives.
  return nullptr;
}

/// Publishes an example as version 1.1.0 and updates to it.
void update_from_index(HostProcess& host, const std::string& id) {
  // The version is changed in a copy, which leaves the example in the source tree as it is.
  const TempFolder next;
  copy(example(id), next.path());
  Json manifest = parsed(read_file(next.path() / "module.json"));
  manifest["version"] = "1.1.0";
  write_file(next.path() / "module.json", to_pretty(manifest));
  const std::string package = pack_folder(next.path());
  // The digest is taken after packing, since the new version number changes the package's bytes.
  // "next.omod" is relative to the index, so the peer is asked for "/next.omod". The doubled
  // braces are the format string's way of writing single ones.
  const std::string index =
      fmt::format(R"({{"modules": [{{"id": "{}", "versions": [["1.1.0", "next.omod", "{}"]]}}]}})",
                  id, sha256_hex(package));
  const HttpPeer server([&](const IncomingRequest& request) {
    return HttpReply{.body = request.target == "/next.omod" ? package : index};
  });

  const Json check{{"indexUrl", server.url("/index.json")}};
  // The entry found by the check is handed back unchanged as the arguments of the update.
  const Json update = must(host.call("module_check_updates", check)).at(0);
  EXPECT_EQ(must(host.call("module_apply_update", update))["version"], "1.1.0");
  // With 1.1.0 installed, the same index has nothing newer to offer.
  EXPECT_THAT(must(host.call("module_check_updates", check)), IsEmpty());
}

// Expects this to be the only package left, because afterwards the modules folder may hold nothing
// but the state file.
void uninstall_last(HostProcess& host, const HostHome& home, const std::string& id) {
  EXPECT_THAT(must(host.call("module_uninstall", {{"id", id}})), IsEmpty());
  EXPECT_THAT(list_folder(home.data_folder() / "modules"), ElementsAre("state.json"));
}

TEST(HostModules, ThePythonExampleFromReviewToUninstall) {
  const HostHome home;
  const TempFolder inbox;
  write_file(inbox.path() / "invoice.pdf", "due");
  write_file(inbox.path() / "notes.txt", "");
  {
    HostProcess host(home, {no_ticks});
    const Json manifest = adopt(host, pack_folder(example("folder-watch")));
    must(host.call("save_rule", {{"input", manifest["suggestedRules"][0]}}));
    // Enabled but without a folder, the module has to fail here; the settings follow in the next
    // step.
    EXPECT_THAT(error_of(host.call("module_run_now", {{"id", "folder-watch"}})),
                EndsWith("Choose a folder first\n"));
    configure_and_enable(host, "folder-watch",
                         {{"folder", inbox.path()}, {"patterns", Json::array({"*.pdf"})}});
    for (int twice = 0; twice < 2; ++twice) {
      must(host.call("module_run_now", {{"id", "folder-watch"}}));
    }
    // Two runs, one event: the second finds nothing new, since invoice.pdf was reported by the
    // first and notes.txt does not match the pattern.
    EXPECT_EQ(host.events("modules:progress").size(), 1U);

    const Json invoice = card(host, "s-agent", "New file: invoice.pdf");
    EXPECT_EQ(invoice["priority"], "high");
    const Json click{{"taskId", invoice["id"]}, {"actionId", "archive"}};
    EXPECT_EQ(must(host.call("trigger_action", click))["toast"], "Archived invoice.pdf");
    EXPECT_EQ(card(host, "s-agent", "New file: invoice.pdf")["status"], "done");
    EXPECT_EQ(read_file(inbox.path() / "Archive/invoice.pdf"), "due");

    must(host.call("module_create_instance",
                   {{"moduleId", "folder-watch"}, {"sourceId", "s-email"}}));
    // This instance has no patterns, so it also takes notes.txt. Nothing runs it before the host
    // ends, which leaves its first run to the scheduler of the next process.
    configure_and_enable(host, "folder-watch::s-email", {{"folder", inbox.path()}});
    EXPECT_EQ(host.finish(), 0);
  }
  // Nothing is configured again here: the card can come only if settings and enabled state
  // survived the restart.
  HostProcess host(home, {quick_ticks});
  EXPECT_TRUE(eventually([&] { return card(host, "s-email", "New file: notes.txt").is_object(); }));
  update_from_index(host, "folder-watch");
  uninstall_last(host, home, "folder-watch");
}

TEST(HostModules, TheDeclarativeExampleFromReviewToUninstall) {
  const HostHome home;
  std::string source_id;
  // Declared outside the block because both hosts need the address to stay the same.
  const HttpPeer service(HttpReply{.body = R"({"ok": false})"});
  {
    HostProcess host(home, {no_ticks});
    adopt(host, pack_folder(example("status-report")));
    configure_and_enable(host, "status-report", {{"url", host.webhook_url("/health")}});
    must(host.call("module_run_now", {{"id", "status-report"}}));
    EXPECT_EQ(card(host, "s-agent", "Status of Orvi")["meta"]["ok"], true);

    const Json data = must(host.call("module_create_channel", parsed(R"({"label": "Builds",
        "moduleId": "status-report", "channel": "other", "priority": "high"})")));
    // The host chooses the id of the new channel, so it is read back from the last source to build
    // the instance's id.
    source_id = *text_member(data["sources"].back(), "id");
    configure_and_enable(host, "status-report::" + source_id,
                         {{"service", "CI"}, {"url", service.url()}, {"token", "hunter2"}});
    EXPECT_EQ(host.finish(), 0);
  }
  HostProcess host(home, {quick_ticks});
  ASSERT_TRUE(eventually([&] { return card(host, source_id, "Status of CI").is_object(); }));
  // The token was saved through the first process, so the second must have read it back from disk.
  EXPECT_EQ(find_header(service.requests().at(0).headers, "Authorization"), "Bearer hunter2");
  update_from_index(host, "status-report");
  uninstall_last(host, home, "status-report");
}

TEST(HostModules, AStopStillDeliversEveryLineThatWasWrittenBeforeIt) {
  const HostHome home;
  const TempFolder inbox;
  for (int file = 0; file < 10; ++file) write_file(inbox.path() / fmt::format("{:02}", file), "");
  // Each card waits for a slow reply, so the lines pile up in the pipe.
  const HttpPeer slow([](const IncomingRequest&) {
    // Ten cards at 300 ms each take about three seconds, far longer than the module needs to write
    // its ten lines.
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    return HttpReply{};
  });
  HostProcess host(home, {no_ticks});
  adopt(host, pack_folder(example("folder-watch")));
  configure_and_enable(host, "folder-watch", {{"folder", inbox.path()}});
  // Module cards set off rules on `webhook.received`, which is how the slow peer gets into each
  // delivery.
  must(host.call("save_rule",
                 {{"input",
                   {{"name", "slow"},
                    {"event", "webhook.received"},
                    {"actions", Json::array({{{"type", "http_request"},
                                              {"request", {{"url", slow.url()}}}}})}}}}));
  // `send` does not wait for the result, so the test can act while the run goes on.
  auto running = host.send("module_run_now", {{"id", "folder-watch"}});
  ASSERT_TRUE(eventually([&] { return !host.events("modules:progress").empty(); }));
  // The module has recorded all of them as seen by the time it is stopped.
  ASSERT_TRUE(eventually(
      [&] { return exists(home.data_folder() / "modules/folder-watch/1.0.0/state/seen.json"); }));
  EXPECT_EQ(must(host.call("module_stop_run")), true);
  EXPECT_EQ(error_of(running.get()), "Run stopped");
  const Json tasks = must(host.call("get_state"))["tasks"];
  // The run counts as stopped, yet all ten cards exist: lines already in the pipe are read to the
  // end.
  EXPECT_EQ(std::ranges::count_if(tasks,
                                  [](const Json& task) {
                                    return text_member(task, "title")->starts_with("New file: ");
                                  }),
            10);
}

TEST(HostModules, NoProcessOfAScheduledRunOutlivesAStopAnExitOrAKill) {
  // The module ignores three signals and its child inherits that, so a polite request to end is
  // not enough. The body carries both process ids, separated by a space.
  const std::string package = python_package(R"(
import signal
for number in signal.SIGTERM, signal.SIGHUP, signal.SIGIO: signal.signal(number, signal.SIG_IGN)
say({'title': 'pids', 'body': f"{os.getpid()} {subprocess.Popen(['sleep', '600']).pid}"})
time.sleep(600))");
  const std::function<void(HostProcess&)> endings[] = {
      [](HostProcess& host) { EXPECT_EQ(must(host.call("module_stop_run")), true); },
      [](HostProcess& host) { EXPECT_EQ(host.finish(), 0); },
      [](HostProcess& host) { host.kill(); },
  };
  for (const auto& end : endings) {
    const HostHome home;
    HostProcess host(home, {quick_ticks});
    adopt(host, package);
    ASSERT_TRUE(eventually([&] { return !host.events("modules:progress").empty(); }));
    const std::string body = *text_member(card(host, "s-agent", "pids"), "body");
    const std::vector pids = split(body, ' ');
    // Without this check the one after the ending would also pass for ids that never belonged to a
    // living process.
    ASSERT_TRUE(std::ranges::all_of(pids, is_alive));
    end(host);
    EXPECT_TRUE(eventually([&] { return std::ranges::none_of(pids, is_alive); }));
  }
}

/// How to run the host as an ordinary user with 1,024 descriptors, whoever runs the test.
struct OrdinaryUser {
  // Environment settings come first and wrapper commands after them, so anything added as a
  // setting has to stand ahead of `setpriv` and `prlimit`.
  std::vector<std::string> launcher{no_ticks};
  Path program = ORVI_HOST_PATH;
};

/// As root, that user runs a copy in its home, since the build may be out of its reach.
OrdinaryUser as_ordinary_user(const HostHome& home) {
  OrdinaryUser user;
  // Root passes over permission bits, so read-only folders would be no obstacle to a host running
  // as root.
  if (::geteuid() == 0) {
    constexpr auto nobody = "65534";
    const Path bin = home.path() / "bin";
    std::filesystem::create_directory(bin);
    const HostCopy copy = copy_host(bin);
    user.program = copy.program;
    // Has to follow the copying, so that the program in the home folder changes owner as well.
    EXPECT_TRUE(run_to_end({.program = "chown",
                            .arguments = {"-R", fmt::format("{}:{}", nobody, nobody),
                                          home.path().string()}})
                    .status.success());
    user.launcher.insert(user.launcher.end(),
                         {copy.library_path, "setpriv", fmt::format("--reuid={}", nobody),
                          fmt::format("--regid={}", nobody), "--clear-groups"});
  }
  // The folders below go 1,200 deep, so holding one descriptor open for each level would exceed
  // this limit of 1,024.
  user.launcher.insert(user.launcher.end(), {"prlimit", "--nofile=1024", "--"});
  return user;
}

TEST(HostModules, NoLeftoverBlocksAnInstallNotEvenAfterARestart) {
  const HostHome home;
  const Path modules = home.data_folder() / "modules";
  const OrdinaryUser user = as_ordinary_user(home);
  // Leaves read-only folders too deep to hold open among its own files, and where installs are
  // staged, as a kill in mid-install could.
  const std::string leaver = python_package(R"(
def leave(folder, depth):
    os.makedirs(folder, exist_ok=True)
    os.chdir(folder)
    for _ in range(depth):
        os.makedirs('d', exist_ok=True)
        os.chdir('d')
    open('f', 'w').close()
    os.chmod('.', 0o555)
staging = os.path.abspath('../../+staging/left')
leave(os.path.join(os.environ['ORVI_STATE_DIR'], 'kept'), 1200)
leave(staging, 1200))");
  // A name of 5,000 characters is beyond what the file system accepts, so this install fails while
  // unpacking.
  const std::string too_deep =
      pack({{"module.json", manifest_with(R"({"id": "deep"})")}, {fmt::format("{:a<5000}", "")}});
  {
    HostProcess host(home, user.launcher, user.program);
    adopt(host, leaver);
    must(host.call("module_run_now", {{"id", "m"}}));
    // The same version again: the install has to clear the leftovers in staging and carry the deep
    // state folder along, as the check for "f" confirms.
    adopt(host, leaver);
    // 1,200 times "/d" is 2,400 characters, still within the 4,096 that Linux allows for a path.
    Path kept = modules / "m/1.0/state/kept";
    for (int depth = 0; depth < 1200; ++depth) kept /= "d";
    EXPECT_TRUE(exists(kept / "f"));
    must(host.call("module_run_now", {{"id", "m"}}));
    EXPECT_EQ(error_of(host.call("module_install", install_arguments(too_deep))),
              "File name too long");
    must(host.call("module_install", install_arguments(python_package("", R"({"id": "n"})"))));
    // Fills the staging folder once more, so that the next process finds leftovers when it starts.
    must(host.call("module_run_now", {{"id", "m"}}));
    host.kill();
  }
  // As a kill leaves it between making a module's folder and moving its version in.
  std::filesystem::create_directory(modules / "half");
  HostProcess host(home, user.launcher, user.program);
  // Once the list is answered, both leftovers must be gone.
  must(host.call("modules_list"));
  EXPECT_FALSE(exists(modules / "+staging"));
  EXPECT_FALSE(exists(modules / "half"));
  must(host.call("module_uninstall", {{"id", "m"}}));
  EXPECT_THAT(list_folder(modules), ElementsAre("n", "state.json"));
}

TEST(HostModules, AFloodOnBothStreamsTakesLittleMemory) {
  const HostHome home;
  HostProcess host(home, {no_ticks});
  // VmHWM is the highest resident memory so far, in kB. `stol` skips the blanks before the number
  // and stops at the unit.
  const auto peak_megabytes = [&] {
    const std::string status = **system_files().read(fmt::format("/proc/{}/status", host.pid()));
    return std::stol(std::string(*split_once(status, "VmHWM:").second)) / 1024;
  };
  // Writes 400 MiB to each stream in turn without a line break. Both have to be drained, or the
  // script would block on a full pipe.
  adopt(host, python_package(R"(
for _ in range(400):
    for stream in sys.stdout, sys.stderr: stream.buffer.write(b'x' * (1 << 20)))"));
  // Measured after the install, so that its memory does not count towards the flood.
  const long before = peak_megabytes();
  EXPECT_EQ(error_of(host.call("module_run_now", {{"id", "m"}})),
            "Invalid JSON line: the line is longer than 8 MiB");
  // The two streams carry 800 MiB together, so keeping what they send would show clearly.
  EXPECT_LT(peak_megabytes() - before, 200);
}

TEST(HostModules, TheSchedulerSitsOutAnUnreadableStateAndResumes) {
  const HostHome home;
  const Path modules = home.data_folder() / "modules";
  // The files are placed by hand, as the state has to be unreadable from the very start.
  write_file(modules / "m/1/module.json", manifest_with());
  write_file(modules / "m/1/main.py", "print('{}')");
  write_file(modules / "state.json", "{");
  HostProcess host(home, {quick_ticks});
  ASSERT_TRUE(eventually([&] {
    return contains(host.errors(), "[orvi] Module scheduler paused: Cannot parse module state ");
  }));
  // Repairs and enables in one write while the host keeps running, so the scheduler must read the
  // file again by itself.
  write_file(modules / "state.json", R"({"modules": {"m": {"enabled": true}}})");
  EXPECT_TRUE(eventually([&] { return !host.events("modules:progress").empty(); }));
}

TEST(HostModules, TheInterpreterIsTheChosenOneElsePythonElsePython3) {
  const HostHome home;
  const TempFolder programs;
  const auto add_program = [&](const std::string& name) {
    write_file(programs.path() / name, "#!/bin/sh\necho " + name + " >&2; exit 1");
    permissions(programs.path() / name, std::filesystem::perms::owner_all);
  };
  // PATH holds only the test's folder, so a Python installed on the machine cannot be picked up.
  const auto outcome_with = [&, package = python_package("")](const std::string& variable) {
    HostProcess host(home, {no_ticks, "PATH=" + programs.path().string(), variable});
    adopt(host, package);
    return error_of(host.call("module_run_now", {{"id", "m"}}));
  };
  // The byte is not valid UTF-8, so the variable is passed over as if unset. An empty value, in
  // the last case, counts as a choice and fails to start.
  const std::string unusable = "ORVI_PYTHON=\xFF";
  add_program("python3");
  EXPECT_THAT(outcome_with(unusable), EndsWith(": python3\n"));
  // From here both programs exist, and `python` must win over `python3`.
  add_program("python");
  EXPECT_THAT(outcome_with(unusable), EndsWith(": python\n"));
  EXPECT_THAT(outcome_with("ORVI_PYTHON=python3"), EndsWith(": python3\n"));
  EXPECT_THAT(outcome_with("ORVI_PYTHON="), StartsWith("Could not start Python: "));
}

}  // namespace
}  // namespace orvi
