/*
 * Checks with worked rectangles where the docked panel, its collapsed strip and the free window
 * lie for a given monitor area, scale and stored settings. Plain values go in and come out, so no
 * test needs a window or depends on another. The tests on touching monitors matter to docking,
 * which prefers an edge that no neighbour shares.
 */
#include "shell/geometry.h"

#include <cmath>

#include "shell/shell_fixture.h"

namespace orvi {
namespace {

constexpr MonitorRect full_hd{{0, 0, 1920, 1080}};
constexpr MonitorRect to_the_right{{1920, 0, 3840, 2160}, 2};

// At scale 1 the right-hand panel starts at x = 1920 - 430 - 10 = 1480 and y = (1080 - 880) / 2 =
// 100. An unknown edge such as "middle" counts as right. At scale 1.5 the height would be 1320, so
// it is cut to 1080 - 2 * 18 = 1044.
TEST(Geometry, DocksPanelAndStripAtEveryEdgeAndScale) {
  const struct {
    DockPlace place;
    Rect panel;
    Rect strip;
  } cases[] = {
      {{"right", full_hd}, {1480, 100, 430, 880}, {1900, 425, 18, 230}},
      {{"middle", full_hd}, {1480, 100, 430, 880}, {1900, 425, 18, 230}},
      {{"left", full_hd}, {10, 100, 430, 880}, {2, 425, 18, 230}},
      {{"top", full_hd}, {745, 10, 430, 880}, {845, 2, 230, 18}},
      {{"bottom", full_hd}, {745, 190, 430, 880}, {845, 1060, 230, 18}},
      {{"right", {full_hd.area, 1.5}}, {1260, 18, 645, 1044}, {1890, 367, 27, 345}},
      {{"left", {{-1920, -200, 1920, 1080}, 1.25}},
       {-1907, -185, 538, 1050},
       {-1917, 196, 23, 288}},
      {{"top", to_the_right}, {3410, 20, 860, 1760}, {3610, 4, 460, 36}},
      {{"right", {{0, 0, 100, 100}}}, {-30, -10, 120, 120}, {80, 12, 18, 76}},
  };
  for (const auto& [place, panel, strip] : cases) {
    EXPECT_EQ(compute_dock_rect(place, false, {}), panel) << place.edge;
    EXPECT_EQ(compute_dock_rect(place, true, {}), strip) << place.edge;
  }
}

TEST(Geometry, CopesWithAStoredStripSizeOutOfRange) {
  const auto strip = [](double thickness, double length) {
    return compute_dock_rect({"left", full_hd}, true,
                             {.collapsed_thickness = thickness, .collapsed_length = length});
  };
  // The length is capped at 600, hence y = (1080 - 600) / 2 = 240. NAN cannot be clamped and gives
  // the default 230.
  EXPECT_EQ(strip(5, 1e300), (Rect{2, 240, 12, 600}));
  EXPECT_EQ(strip(100, NAN), (Rect{2, 425, 48, 230}));
}

TEST(Geometry, MonitorsTouchAcrossASmallGapButNotAtACorner) {
  // A gap or an overlap of 16 still touches and 17 does not. At y = 1079 one shared row is enough;
  // at 1080 only the corners meet.
  const std::pair<Rect, bool> cases[] = {
      {{1936, 0, 800, 600}, true},     {{1904, 1079, 800, 600}, true}, {{1937, 0, 800, 600}, false},
      {{1920, 1080, 800, 600}, false}, {full_hd.area, false},
  };
  for (const auto& [other, touches] : cases) {
    EXPECT_EQ(edge_touches_monitor(full_hd.area, "right", other), touches) << other;
    EXPECT_EQ(edge_touches_monitor(other, "left", full_hd.area), touches) << other;
  }
}

TEST(Geometry, TheNearestEdgeIsAnOuterOneIfThereIsAny) {
  // The centre is at 1665, 490: 255 from the right, 490 from the top, 590 from the bottom and 1665
  // from the left. Each monitor added below takes the nearest remaining edge away, until none is
  // an outer one and plain distance decides again.
  const Rect near_right{1450, 50, 430, 880};
  std::vector monitors{full_hd};
  EXPECT_EQ(nearest_dock_edge(near_right, monitors).edge, "right");
  monitors.push_back(to_the_right);
  EXPECT_EQ(nearest_dock_edge(near_right, monitors).edge, "top");
  monitors.push_back({{0, -1080, 1920, 1080}});
  EXPECT_EQ(nearest_dock_edge(near_right, monitors).edge, "bottom");
  monitors.push_back({{0, 1080, 1920, 1080}});
  EXPECT_EQ(nearest_dock_edge(near_right, monitors).edge, "left");
  monitors.push_back({{-1920, 0, 1920, 1080}});
  EXPECT_EQ(nearest_dock_edge(near_right, monitors).edge, "right");
}

TEST(Geometry, FindsAMonitorForAWindowThatIsSharedOrLost) {
  const std::vector monitors{full_hd, to_the_right};
  const Rect lost{-5000, 0, 430, 880};
  // The window has 100 by 100 on each monitor, and the second one gets it.
  EXPECT_EQ(monitor_of({1820, 0, 200, 100}, monitors).area, to_the_right.area);
  EXPECT_EQ(monitor_of(lost, monitors).area, full_hd.area);
  EXPECT_EQ(nearest_dock_edge(lost, monitors).monitor.area, to_the_right.area);
}

TEST(Geometry, FitsTheFreeWindowIntoItsMonitor) {
  const std::vector monitors{full_hd, to_the_right};
  // An x without a y is not used: the second case is centred at (1920 - 1900) / 2 = 10. Stored
  // sizes are real pixels but the minimum is scaled, so 400 becomes 360 * 2 = 720.
  const std::pair<Settings, Rect> cases[] = {
      {{}, {745, 100, 430, 880}},
      {{.free_x = 5, .free_width = 5000, .free_height = 100}, {10, 300, 1900, 480}},
      {{.free_x = 1800, .free_y = 900}, {1490, 200, 430, 880}},
      {{.free_x = 2000, .free_y = 50, .free_width = 400}, {2000, 50, 720, 1760}},
      {{.free_x = INT32_MAX, .free_y = INT32_MIN, .free_width = UINT32_MAX}, {1560, 0, 360, 880}},
  };
  for (const auto& [stored, expected] : cases) {
    EXPECT_EQ(compute_free_rect(stored, monitors, full_hd), expected);
  }
}

}  // namespace
}  // namespace orvi
