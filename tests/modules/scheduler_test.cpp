/*
 * Tests when a module is due and how the scheduler's passes run due instances. module_is_due is
 * checked on its own with fixed times; the other tests shorten the tick, wait until an instance
 * has a lastRunAt and then look at what ran. Order matters in them, because a run that shows up
 * proves something about the instances sorted before it.
 */
#include "modules/scheduler.h"

#include <limits>

#include "modules/module_fixture.h"

namespace orvi {
namespace {

class Scheduler : public ModuleFixture {
 protected:
  // The module reports its own source id as the title, so titles() tells which instances ran and
  // in what order.
  Scheduler() { must(install(python_package("say({'title': os.environ['ORVI_SOURCE_ID']})"))); }

  // Has to be called again after a restart, as the last test does.
  void hurry() { orvi.application().module_scheduler().set_tick(std::chrono::milliseconds(5)); }

  /// A pass that runs this instance has already passed those that sort before it.
  void await_run_of(const std::string& id) {
    ASSERT_TRUE(eventually([&] { return listed(id)["lastRunAt"].is_number(); }));
  }
};

TEST(Due, OnceTheIntervalHasPassed) {
  // Times are in milliseconds and intervals in seconds: 1,000,000 + 60 * 1000 = 1,060,000 is the
  // first moment at which it is due. A clock that reads earlier than the last run makes nothing
  // due.
  const ModuleState ran{.enabled = true, .last_run_at = 1'000'000};
  EXPECT_FALSE(module_is_due({"interval", 60}, ran, 1'059'999));
  EXPECT_TRUE(module_is_due({"interval", 60}, ran, 1'060'000));
  EXPECT_FALSE(module_is_due({"interval", 60}, ran, 0));
  // The largest interval must not wrap round to a small one when it is turned into milliseconds.
  EXPECT_FALSE(
      module_is_due({"interval", std::numeric_limits<std::uint64_t>::max()}, ran, now_ms()));
  // Without an earlier run a module is due at once, unless it is disabled, its interval is zero or
  // its kind is not exactly "interval".
  EXPECT_TRUE(module_is_due({"interval", 60}, {.enabled = true}, 0));
  EXPECT_FALSE(module_is_due({"interval", 60}, {.enabled = false}, 0));
  EXPECT_FALSE(module_is_due({"interval", 0}, {.enabled = true}, 0));
  EXPECT_FALSE(module_is_due({"Interval", 60}, {.enabled = true}, 0));
}

TEST_F(Scheduler, RunsWhatIsDueOnceAndInOrder) {
  // "gone" is not installed and "m::s-colleague" is not enabled, so neither may run. "m" runs
  // first although the file lists it last.
  write_file(state_file, R"({"modules": {"gone": {"enabled": true}, "m::s-email": {"enabled": true},
      "m": {"enabled": true}, "m::s-colleague": {}}})");
  hurry();
  await_run_of("m::s-email");
  // This forces a later pass; had that pass run the first two again, their titles would appear
  // twice.
  enable("m::s-whatsapp");
  await_run_of("m::s-whatsapp");
  EXPECT_THAT(titles(), ElementsAre("s-agent", "s-email", "s-whatsapp"));
}

TEST_F(Scheduler, PausesAnInstanceWhoseRunCannotBeRecordedUntilARestart) {
  enable();
  break_state_saves();
  const std::string cause = "Could not replace Orvi data: injected fault";
  EXPECT_EQ(error_of(run()), "Module run completed, but its status could not be saved: " + cause);
  EXPECT_THAT(orvi.events("orvi:notify"),
              ElementsAre("Mod: module run status could not be saved: " + cause +
                          ". The action may have completed. Automatic runs are paused until Orvi "
                          "restarts; fix the storage problem before restarting."));
  // Now the run itself fails as well, and the one message has to carry both causes.
  must(call("delete_source", R"({"id": "s-agent"})"));
  EXPECT_EQ(error_of(run()),
            "Module run failed: Unknown source; its status could not be saved: " + cause);

  orvi.files.heal();
  // "m" sorts before this instance, so once this one has run, "m" has been passed over despite
  // working storage.
  enable("m::s-email");
  hurry();
  await_run_of("m::s-email");
  EXPECT_EQ(listed("m")["lastRunAt"], nullptr);

  // The pause does not outlast the application, so "m" runs again.
  orvi.restart();
  hurry();
  await_run_of("m");
}

}  // namespace
}  // namespace orvi
