/*
 * Drives the panel window through commands, the shortcut, moves by the user and changes of
 * monitor, then looks at the window's bounds, the stored settings and the events sent. Time is the
 * desktop's own timer, moved on by wait_ms, so the delays of 220 ms before a docked panel snaps
 * and 250 ms before free geometry is saved are tested to the millisecond. A move only starts such
 * a delay; its effect shows once the time has been advanced.
 */
#include <future>

#include "shell/shell_fixture.h"

namespace orvi {
namespace {

using PanelTest = ShellTest;

constexpr Rect right_panel{1480, 100, 430, 880};
constexpr Rect left_panel{10, 100, 430, 880};
constexpr Rect right_strip{1900, 425, 18, 230};
// The centre is 415 from the left edge and 490 from the bottom, so on a full HD monitor this place
// snaps to the left.
constexpr Rect near_left{200, 150, 430, 880};

TEST_F(PanelTest, StartsFromThePrimaryMonitorAndDocksAtTheOutermost) {
  // The panel docks right by default, and the walk from the primary monitor ends on the second
  // one: x = 1920 + 3840 - 860 - 20 = 4880.
  window.screens = {{{0, 0, 1920, 1080}}, {{1920, 0, 3840, 2160}, 2}, {{0, 5000, 1920, 1080}, 0}};
  restart();
  EXPECT_EQ(window.bounds(), (Rect{4880, 200, 860, 1760}));
  EXPECT_TRUE(window.visible && window.always_on_top && !window.minimum_size);

  must(run("set_dock_edge", R"({"edge":"left"})"));
  EXPECT_EQ(window.bounds(), left_panel);

  // A scale of 0 is treated as 0.5, which halves the panel to 215 by 440 and its gap to 5.
  window.primary_screen = 2;
  restart();
  EXPECT_EQ(window.bounds(), (Rect{5, 5320, 215, 440}));

  // With no monitor at all, the panel is placed as on a full HD one at scale 1.
  window.screens.clear();
  restart();
  EXPECT_EQ(window.bounds(), left_panel);
}

TEST_F(PanelTest, TheShortcutCollapsesAndExpandsAndAlwaysExpandsAMinimizedWindow) {
  press_shortcut();
  EXPECT_EQ(window.bounds(), right_strip);
  press_shortcut();
  // The window is minimized while expanded, so a plain toggle would collapse it. The second false
  // in the events shows that it is expanded again instead.
  must(run("minimize_window"));
  press_shortcut();
  EXPECT_EQ(window.bounds(), right_panel);
  EXPECT_TRUE(window.focused && !window.minimized);
  EXPECT_EQ(told("win:collapsed"), "[true,false,false]");
}

TEST_F(PanelTest, TheStripFollowsItsEdgeAndSizeAndNeverSnaps) {
  must(run("set_collapsed", R"({"collapsed":true})"));
  EXPECT_EQ(error_of(run("set_dock_edge", R"({"edge":"Top"})")), "Invalid dock edge");
  must(run("set_dock_edge", R"({"edge":"top"})"));
  patch(R"("collapsedThickness":100)");
  EXPECT_EQ(window.bounds(), (Rect{845, 2, 230, 48}));

  // This place would snap an expanded panel to the left. The strip ignores it, and the only dock
  // event is still the one from the command.
  move_window({5, 500, 230, 48});
  wait_ms(1000);
  EXPECT_EQ(told("dock:changed"), R"(["top"])");
}

TEST_F(PanelTest, AMovedPanelSnapsOnceAfterItsLastMove) {
  move_window({700, 0, 430, 880});
  // The second move restarts the delay: 438 ms after the first move nothing has happened, and the
  // snap comes 220 ms after the second.
  wait_ms(219);
  move_window(near_left);
  wait_ms(219);
  EXPECT_EQ(window.bounds(), near_left);
  wait_ms(1);
  EXPECT_EQ(window.bounds(), left_panel);
  EXPECT_EQ(settings().dock_edge, "left");

  // Along its own edge there is nothing to save.
  break_saving();
  move_window(near_left);
  wait_ms(1000);
  EXPECT_EQ(window.bounds(), left_panel);
  // The second snap saves nothing but still reports its edge.
  EXPECT_EQ(told("dock:changed"), R"(["left","left"])");
}

TEST_F(PanelTest, AChosenEdgeIsKeptOnAMonitorSoNarrowThatAnotherIsNearer) {
  // At the top the panel's centre is at 400, 450, nearer to the left edge than to the top. The
  // window's own placing must therefore not start a snap, or the chosen edge would be lost.
  window.screens = {{{0, 0, 800, 1280}}};
  must(run("set_dock_edge", R"({"edge":"top"})"));
  wait_ms(1000);
  EXPECT_EQ(settings().dock_edge, "top");
}

TEST_F(PanelTest, AWindowManagerThatPushesThePanelChangesNoSettingAndKeepsItOnTheMonitor) {
  window.screens = {{.area = {0, 0, 1366, 768}, .work_area = {0, 32, 1366, 736}}};
  // As one with a bar at the top does.
  window.window_manager = [](Rect asked) {
    asked.y = std::max(asked.y, 32);
    return asked;
  };
  restart();
  must(run("set_dock_edge", R"({"edge":"top"})"));
  wait_ms(1000);
  EXPECT_EQ(settings().dock_edge, "top");
  // Pushed down to y = 32, the panel is cut to 768 - 32 = 736 high so that it does not run off the
  // monitor.
  EXPECT_EQ(window.bounds(), (Rect{468, 32, 430, 736}));
  press_shortcut();
  EXPECT_EQ(window.bounds(), (Rect{568, 32, 230, 18}));

  // Where it is granted, the panel keeps its own place, on a bar or not.
  must(run("set_dock_edge", R"({"edge":"bottom"})"));
  // The place is reckoned from the whole monitor, not its work area: y = 768 - 18 - 2 = 748.
  EXPECT_EQ(window.bounds(), (Rect{568, 748, 230, 18}));
}

TEST_F(PanelTest, AfterAChangeOfMonitorsThePanelIsAtItsStoredEdgeAsBefore) {
  window.screens.push_back({{1920, 0, 1920, 1080}});
  restart();
  EXPECT_EQ(window.bounds(), (Rect{3400, 100, 430, 880}));
  press_shortcut();
  desktop.on_ui_thread([&] { window.change_monitors({{{0, 0, 2560, 1440}}}); });
  EXPECT_EQ(window.bounds(), (Rect{2540, 605, 18, 230}));
  desktop.on_ui_thread([&] { window.change_monitors({{{0, 0, 1920, 1080}, 1.5}}); });
  EXPECT_EQ(window.bounds(), (Rect{1890, 367, 27, 345}));

  press_shortcut();
  // This starts a snap to the left. The change of monitors comes before the 220 ms are over and
  // must win, leaving the stored right edge as it was.
  move_window({0, 0, 645, 1044});
  desktop.on_ui_thread([&] { window.change_monitors({{{0, 0, 1920, 1080}}}); });
  wait_ms(1000);
  EXPECT_EQ(window.bounds(), right_panel);
  EXPECT_EQ(settings().dock_edge, "right");
}

TEST_F(PanelTest, TheSnapPlacesTheWindowWithoutHoldingTheStore) {
  move_window(near_left);
  // The shift by one pixel makes the window land elsewhere than asked, while the listener below
  // runs.
  window.window_manager = [](Rect asked) {
    asked.y += 1;
    return asked;
  };
  std::future<Result<Snapshot>> change;
  auto status = std::future_status::timeout;
  window.set_listener([&](WindowEvent) {
    // The listener holds up the UI thread until another thread has changed the store. If the snap
    // held the store while placing the window, that change could not finish and the wait would
    // time out. The future lives outside the listener because the destructor of one from
    // std::async can block.
    change = std::async([&] { return change_data(app(), [](AppData&) {}); });
    status = change.wait_for(std::chrono::seconds(20));
  });
  wait_ms(220);
  EXPECT_EQ(status, std::future_status::ready);
}

TEST_F(PanelTest, AnEdgeThatCannotBeSavedIsGivenUp) {
  break_saving();
  move_window(near_left);
  wait_ms(1000);
  EXPECT_EQ(window.bounds(), right_panel);
  ASSERT_EQ(events("orvi:notify").size(), 1);
  EXPECT_THAT(told("orvi:notify"), StartsWith(R"(["Could not save tray position: )"));

  EXPECT_THAT(error_of(run("set_dock_edge", R"({"edge":"left"})")), EndsWith("injected fault"));
  EXPECT_EQ(window.bounds(), right_panel);

  press_shortcut();
  move_window({5, 500, 18, 230});
  EXPECT_THAT(error_of(run("start_tray_drag")), StartsWith("Could not save tray position: "));
  EXPECT_EQ(window.bounds(), right_strip);

  // Now putting the window back fails too, and the answer must carry both errors. No dock event is
  // sent for an edge that was not saved.
  window.placing_outcome = fail("stuck");
  EXPECT_THAT(error_of(run("start_tray_drag")),
              EndsWith("injected fault; could not restore window position: stuck"));
  EXPECT_EQ(told("dock:changed"), "[]");
}

TEST_F(PanelTest, ADraggedStripDocksWhereItIsDroppedWhileOtherCommandsGoOn) {
  window.screens.push_back({{1920, 0, 3840, 2160}, 2});
  press_shortcut();
  window.button_down = true;
  // The answer stays open while the button is down. The command in between must still be served,
  // and the wait of zero seconds only looks whether the drag has ended.
  auto edge = send("start_tray_drag");
  move_window({800, 900, 18, 230});
  must(run("get_state"));
  EXPECT_EQ(edge.wait_for(std::chrono::seconds(0)), std::future_status::timeout);

  desktop.on_ui_thread([&] { window.drop(); });
  EXPECT_EQ(to_compact(must(edge.get())), R"("bottom")");
  EXPECT_EQ(window.bounds(), (Rect{845, 1060, 230, 18}));
  EXPECT_EQ(settings().dock_edge, "bottom");
  EXPECT_EQ(told("tasks:changed"), "[null]");
}

TEST_F(PanelTest, TheFreeWindowRemembersItsPlace) {
  patch(R"("windowMode":"free")");
  EXPECT_EQ(window.bounds(), (Rect{745, 100, 430, 880}));
  EXPECT_EQ(window.minimum_size, (Size{360, 480}));
  EXPECT_FALSE(window.always_on_top);

  move_window({745, 100, 500, 600});
  // The size is saved at 250 ms, not at 249.
  wait_ms(249);
  EXPECT_FALSE(settings().free_width);
  wait_ms(1);
  EXPECT_EQ(settings().free_width, 500);

  // Hiding does not wait for the delay.
  move_window(near_left);
  press_shortcut();
  EXPECT_FALSE(window.visible);
  press_shortcut();
  EXPECT_TRUE(window.visible && window.focused);
  must(run("set_collapsed", R"({"collapsed":true})"));
  EXPECT_FALSE(window.visible);
  // Hiding and showing a free window reports false each time, since it has no collapsed form.
  EXPECT_EQ(told("win:collapsed"), "[false,false,false]");

  // Nothing waits for this move to be saved, so the restart finds near_left, which was stored when
  // the window was hidden.
  move_window(right_panel);
  restart();
  EXPECT_EQ(window.bounds(), near_left);

  patch(R"("windowMode":"edge")");
  EXPECT_EQ(window.bounds(), right_panel);
  EXPECT_TRUE(window.always_on_top && !window.minimum_size);
}

TEST_F(PanelTest, OnlyNewFreeGeometryIsSavedAndAFailureIsShown) {
  patch(R"("windowMode":"free")");
  move_window(near_left);
  wait_ms(250);
  break_saving();
  // The window leaves and is back before the delay ends. The geometry equals the stored one, so no
  // save is tried and the broken disk goes unnoticed.
  move_window(right_panel);
  move_window(near_left);
  wait_ms(250);
  EXPECT_EQ(told("orvi:notify"), "[]");

  move_window(right_panel);
  wait_ms(250);
  EXPECT_THAT(told("orvi:notify"), StartsWith(R"(["Could not save window geometry: )"));
  EXPECT_EQ(settings().free_x, near_left.x);
}

}  // namespace
}  // namespace orvi
