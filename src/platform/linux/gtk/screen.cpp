/*
 * Converts between GDK's units, physical pixels and the page's logical pixels, and describes
 * monitors and the pointer's buttons. Two factors underlie it: the whole scale from
 * pixels_per_unit and the zoom from page_zoom. Both are read afresh on each call, so no result
 * here is cached.
 */
#include "platform/linux/gtk/screen.h"

#include <cmath>

namespace orvi {
namespace {

int pixels_per_unit() {
  return gdk_window_get_scale_factor(gdk_get_default_root_window());
}

double page_zoom() {
  constexpr double plain_resolution = 96;
  // The web view does not zoom for less than this.
  constexpr double least_change = 0.02;
  // GDK gives -1 when no resolution is set, which the test for a positive zoom turns into 1. A
  // resolution of 144 gives 1.5, while 97 gives about 1.01, too small a change, and so 1.
  const double zoom = gdk_screen_get_resolution(gdk_screen_get_default()) / plain_resolution;
  return zoom > 0 && std::abs(zoom - 1) > least_change ? zoom : 1;
}

MonitorRect describe_monitor(GdkMonitor* monitor) {
  GdkRectangle area;
  gdk_monitor_get_geometry(monitor, &area);
  GdkRectangle work_area;
  gdk_monitor_get_workarea(monitor, &work_area);
  // The rectangles take the whole scale alone, but the monitor's scale takes both factors: 2 units
  // with a zoom of 1.5 give 3.
  return {to_physical(area), pixels_per_unit() * page_zoom(), to_physical(work_area)};
}

}  // namespace

Rect to_physical(const GdkRectangle& units) {
  const int scale = pixels_per_unit();
  return {units.x * scale, units.y * scale, units.width * scale, units.height * scale};
}

// Whole division drops the remainder: at a scale of 2, 101 pixels become 50 units, which
// to_physical turns into 100.
GdkRectangle to_units(const Rect& physical) {
  const int scale = pixels_per_unit();
  return {physical.x / scale, physical.y / scale, physical.width / scale, physical.height / scale};
}

int logical_to_units(int logical) {
  // Rounds to the nearest unit, halves away from zero: 5 at a zoom of 1.5 is 7.5 and gives 8.
  return static_cast<int>(std::lround(logical * page_zoom()));
}

std::vector<MonitorRect> screen_monitors() {
  GdkDisplay* display = gdk_display_get_default();
  std::vector<MonitorRect> monitors(gdk_display_get_n_monitors(display));
  for (int index = 0; MonitorRect & monitor : monitors) {
    monitor = describe_monitor(gdk_display_get_monitor(display, index++));
  }
  return monitors;
}

bool is_pointer_button_down() {
  constexpr auto any_button =
      GDK_BUTTON1_MASK | GDK_BUTTON2_MASK | GDK_BUTTON3_MASK | GDK_BUTTON4_MASK | GDK_BUTTON5_MASK;
  GdkModifierType held{};
  GdkDevice* pointer =
      gdk_seat_get_pointer(gdk_display_get_default_seat(gdk_display_get_default()));
  // Asks for the current state instead of relying on an event, which another program's window may
  // have received.
  gdk_window_get_device_position(gdk_get_default_root_window(), pointer, nullptr, nullptr, &held);
  return (held & any_button) != 0;
}

std::optional<MonitorRect> screen_primary_monitor() {
  GdkMonitor* primary = gdk_display_get_primary_monitor(gdk_display_get_default());
  // A desktop need not name a primary monitor; the result is then empty.
  return primary ? std::optional(describe_monitor(primary)) : std::nullopt;
}

}  // namespace orvi
