#include "json/write.h"
#include "modules/module_fixture.h"
#include "support/processes.h"

namespace orvi {
namespace {

using PythonRun = ModuleFixture;

TEST_F(PythonRun, DeliversEachLineThroughTheRulesAndRecordsTheRun) {
  must(call("save_rule", R"({"input": {"name": "r", "event": "webhook.received", "actions": [
      {"type": "set_field", "field": "body", "value": "ruled {{payload.n}}"}]}})"));
  set_up(python_package(R"(sys.stdout.write('\n  \n{"title":"é","n":1}\r\n{"title":"b","n":2}'))"));
  const Json summary = must(run());

  EXPECT_THAT(titles(), ElementsAre("é", "b"));
  EXPECT_EQ(orvi.data()->tasks.front()->body, "ruled 2");
  EXPECT_EQ(orvi.data()->tasks.front()->source_id, "s-agent");
  EXPECT_EQ(to_compact(orvi.events("modules:progress")),
            R"([{"delivered":1,"moduleId":"m"},{"delivered":2,"moduleId":"m"}])");
  EXPECT_EQ(orvi.activity().back(), "module|ok|Module ran · Mod|2 signal(s) sent");
  EXPECT_EQ(summary["lastStatus"], "ok");
  EXPECT_TRUE(summary["lastRunAt"].is_number());
  EXPECT_EQ(listed()["lastRunAt"], summary["lastRunAt"]);
}

TEST_F(PythonRun, TellsEachInstanceItsOwnSettingsAndFolder) {
  set_up(python_package(R"(
names = ['ORVI_MODULE_ID', 'ORVI_SOURCE_ID', 'ORVI_CONFIG', 'PYTHONIOENCODING']
state = os.environ['ORVI_STATE_DIR']
assert os.path.isdir(state) and sys.stdin.read() == '' and sys.argv == [os.path.abspath('main.py')]
say({'title': ' '.join([os.environ[name] for name in names] + [os.path.relpath(state)])}))",
                        R"({"config": [{"key": "t", "label": "T", "type": "secret"}]})"));
  must(change_data(orvi.app(), [](AppData& data) {
    data.sources.emplace_back(Source{.id = "../a-ü", .label = "Odd"});
  }));
  configure({{"t", "plain"}});
  enable("m::../a-ü");
  must(run());
  must(run("m::../a-ü"));
  EXPECT_THAT(titles(), ElementsAre(R"(m s-agent {"t":"plain"} utf-8 state)",
                                    "m ../a-ü {} utf-8 state/___a-_"));
}

TEST_F(PythonRun, ThatMayNotStartLeavesNoTrace) {
  must(install(python_package("")));
  EXPECT_EQ(error_of(run("other")), "Unknown module");
  EXPECT_EQ(error_of(run()), "Module is disabled");
  EXPECT_EQ(listed()["lastRunAt"], nullptr);
  EXPECT_EQ(orvi.activity().size(), 1U);
}

TEST_F(PythonRun, ReadsOnAfterABadLineAndReportsTheFirst) {
  const std::pair<const char*, const char*> cases[] = {
      {"b'not json'", "Invalid JSON line: "},
      {R"(b'"\xff"')", "Invalid JSON line: the line is not valid UTF-8"},
      {"b'1' * (9 << 20)", "Invalid JSON line: the line is longer than 8 MiB"},
  };
  for (const auto& [line, error] : cases) {
    set_up(python_package(
        fmt::format(R"(sys.stdout.buffer.write({} + b'\n[\n{{"title": "after"}}\n'))", line)));
    EXPECT_THAT(error_of(run()), StartsWith(error));
  }
  EXPECT_THAT(titles(), ElementsAre("after", "after", "after"));
}

TEST_F(PythonRun, RecordsWhyItFailedUntilTheNextSuccess) {
  const std::pair<const char*, std::string> cases[] = {
      {"print('bad line'); sys.exit('boom')", "Python exited with exit code: 1: boom\n"},
      {"sys.stderr.write('x' + 'é' * 900_000); sys.exit(7)",
       "Python exited with exit code: 7: " + fmt::format("{:é<300}", "")},
      {R"(sys.stderr.buffer.write(b'\xff'); sys.exit(2))", "Python exited with exit code: 2: "},
      {"os.kill(os.getpid(), 9)", "Python exited with signal: 9: "},
  };
  for (const auto& [script, error] : cases) {
    set_up(python_package(script));
    EXPECT_EQ(error_of(run()), error);
    EXPECT_EQ(orvi.activity().back(), "module|failed|Module failed · Mod|" + error);
    EXPECT_EQ(listed()["lastStatus"], "error");
    EXPECT_EQ(listed()["lastError"], error);
  }
  set_up(python_package("say(1)"));
  enable("m::nowhere");
  EXPECT_EQ(error_of(run("m::nowhere")), "Unknown source");
  EXPECT_EQ(must(run())["lastError"], nullptr);
}

TEST_F(PythonRun, NeedsAnEntryInsideItsPackage) {
  set_up(python_package("", R"({"entry": "run.py"})"));
  EXPECT_EQ(error_of(run()), "Entry file not found: run.py");
  write_file(folder / "m/1.0-x", "print(1)");
  create_symlink(folder / "m/1.0-x", folder / "m/1.0/run.py");
  EXPECT_EQ(error_of(run()), "Entry file escapes the module directory");
}

TEST_F(PythonRun, ShowsNoSecretInItsErrorNotEvenHalfOfOne) {
  set_up(python_package(R"(
import urllib.parse
secret = json.loads(os.environ['ORVI_CONFIG'])['t']
print(secret, 'x' * 200, os.environ['ORVI_CONFIG'], urllib.parse.quote(secret),
      urllib.parse.quote_plus(secret), json.dumps(secret), file=sys.stderr)
sys.exit(1))",
                        R"({"config": [{"key": "t", "label": "T", "type": "secret"}]})"));
  configure({{"t", "a\"b é" + std::string(150, 's')}});
  EXPECT_EQ(error_of(run()), "Python exited with exit code: 1: ******** " + std::string(200, 'x') +
                                 " {\"t\":\"********\"} ******** ******** \"********\"\n");
}

TEST_F(PythonRun, IsNeverGivenASealedTextNorTheSecretBehindIt) {
  must(orvi.call("set_settings", {{"patch", {{"aiApiKey", "sk-live"}}}}));
  const std::string sealed =
      parsed(must(orvi.call("export_data")).get<std::string>())["settings"]["aiApiKey"]
          .get<std::string>();
  const Json fields =
      Json::array({{{"key", "a"}, {"label", "A"}, {"type", "string"}, {"default", sealed}},
                   {{"key", "b"}, {"label", "B"}, {"type", "secret"}}});
  set_up(python_package("say({'title': os.environ['ORVI_CONFIG']})",
                        to_compact(Json{{"config", fields}})));
  configure({{"b", sealed}});
  for (const int start : {1, 2}) {
    EXPECT_EQ(error_of(run()),
              "“A” was sealed on another machine or under another key — enter it again in the "
              "connector's settings")
        << start;
    orvi.restart();
  }
  EXPECT_THAT(titles(), IsEmpty());
}

TEST_F(PythonRun, IsNotHandedAnUndeclaredSettingThatDidNotOpenHere) {
  set_up(python_package("say({'title': os.environ['ORVI_CONFIG']})",
                        R"({"config": [{"key": "t", "label": "T", "type": "secret"}]})"));
  configure({{"t", "plain"}});
  const std::string sealed = store_unopened("gone");
  must(run());
  EXPECT_THAT(titles(), ElementsAre(R"({"t":"plain"})"));
  EXPECT_THAT(read_file(state_file), HasSubstr(sealed));
}

TEST_F(PythonRun, LeavesTheBoardWorkingAndCanBeStopped) {
  EXPECT_EQ(must(call("module_stop_run")), false);
  set_up(python_package(R"(
say({'title': str(subprocess.Popen(['sleep', '600']).pid)})
time.sleep(600))"));
  auto running = orvi.send("module_run_now", {{"id", "m"}});
  ASSERT_TRUE(eventually([&] { return !orvi.events("modules:progress").empty(); }));
  auto waiting = orvi.send("module_set_enabled", {{"id", "m"}, {"enabled", false}});
  must(call("create_task", R"({"input": {"title": "meanwhile"}})"));
  EXPECT_EQ(listed()["enabled"], true);

  EXPECT_EQ(must(call("module_stop_run")), true);
  EXPECT_EQ(error_of(running.get()), "Run stopped");
  must(waiting.get());
  EXPECT_EQ(listed()["lastError"], "Run stopped");
  EXPECT_TRUE(eventually([&] { return !is_alive(titles().front()); }));
}

TEST_F(PythonRun, LeavesWhatItOpenedRunningWhenItEndsByItself) {
  const Orphans orphans;
  set_up(python_package(R"(
opened = subprocess.Popen(['sleep', '600'], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
say({'title': str(opened.pid)}))"));
  must(run());
  orvi.restart();
  const std::string opened = titles().front();
  EXPECT_TRUE(is_alive(opened));
  orphans.end(opened);
}

TEST_F(PythonRun, EndsWithTheApplicationAndNoneThatWaitedStartsAfterIt) {
  set_up(python_package("say({'title': str(os.getpid())}); time.sleep(600)"));
  std::array runs{orvi.send("module_run_now", {{"id", "m"}}),
                  orvi.send("module_run_now", {{"id", "m"}})};
  ASSERT_TRUE(eventually([&] { return !titles().empty(); }));
  orvi.restart();
  for (auto& run : runs) EXPECT_EQ(error_of(run.get()), "Run stopped");
  ASSERT_EQ(titles().size(), 1U);
  EXPECT_FALSE(is_alive(titles().front()));
}

}  // namespace
}  // namespace orvi
