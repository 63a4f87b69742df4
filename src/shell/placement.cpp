/*
 * Turns settings and monitors into window bounds, and the window's bounds back into settings.
 * Docking takes a starting monitor, moves from it to the outermost one for the stored edge, and
 * lets compute_dock_rect work out the rectangle; free mode goes through compute_free_rect instead.
 * Both start from list_monitor_rects, so they can rely on at least one monitor with a usable
 * scale.
 */
#include "shell/placement.h"

#include <cmath>
#include <tuple>

#include "base/text.h"
#include "state/events.h"

namespace orvi {
namespace {

constexpr MonitorRect fallback_monitor{.area = {0, 0, 1920, 1080}};
constexpr double least_scale = 0.5;

// std::fmax passes over a NaN, which std::max in this order would keep: scales of 0, -1 and NaN
// all become 0.5, while 1.25 stays.
MonitorRect with_usable_scale(MonitorRect monitor) {
  monitor.scale = std::fmax(monitor.scale, least_scale);
  return monitor;
}

MonitorRect pick_window_monitor(const Window& window, Monitors monitors, Prefer prefer) {
  if (prefer == Prefer::primary_monitor) {
    // The primary monitor comes straight from the window and not from the cleaned list, so its
    // scale is raised here. Without one, the window's own monitor is used.
    if (const auto primary = window.primary_monitor()) return with_usable_scale(*primary);
  }
  return monitor_of(window.bounds(), monitors);
}

// A tuple of references, so that one field order serves both the comparison with const settings
// and the assignment to mutable ones.
auto free_geometry(auto& settings) {
  return std::tie(settings.free_x, settings.free_y, settings.free_width, settings.free_height);
}

}  // namespace

std::vector<MonitorRect> list_monitor_rects(const Window& window) {
  std::vector<MonitorRect> monitors = window.monitors();
  if (monitors.empty()) monitors.push_back(window.primary_monitor().value_or(fallback_monitor));
  for (MonitorRect& monitor : monitors) monitor = with_usable_scale(monitor);
  return monitors;
}

Result<> apply_dock_rect(Window& window, const DockPlace& place, bool collapsed,
                         const Settings& settings) {
  return window.set_bounds(compute_dock_rect(place, collapsed, settings));
}

DockPlace stored_dock_place(const Window& window, const Settings& settings, Prefer prefer) {
  const std::vector monitors = list_monitor_rects(window);
  const MonitorRect start = pick_window_monitor(window, monitors, prefer);
  return {settings.dock_edge, outer_monitor_for_edge(start, settings.dock_edge, monitors)};
}

Result<> apply_dock(Window& window, const Settings& settings, bool collapsed, Prefer prefer) {
  return apply_dock_rect(window, stored_dock_place(window, settings, prefer), collapsed, settings);
}

Result<> restore_free_window(Window& window, const Settings& settings, Prefer prefer) {
  const std::vector monitors = list_monitor_rects(window);
  return window.set_bounds(
      compute_free_rect(settings, monitors, pick_window_monitor(window, monitors, prefer)));
}

void set_free_resizable(Window& window, bool free) {
  window.set_resizable(free ? std::optional(free_window_minimum) : std::nullopt);
}

Result<Snapshot> save_dock_edge(App& app, std::string_view edge) {
  if (!is_one_of(edge, dock_edges)) return fail("Invalid dock edge");
  return change_data(app, [&](AppData& data) { data.settings.dock_edge = edge; });
}

void save_window_geometry(App& app) {
  const Rect bounds = app.desktop.window().bounds();
  const std::tuple geometry(bounds.x, bounds.y, static_cast<std::uint32_t>(bounds.width),
                            static_cast<std::uint32_t>(bounds.height));
  const Snapshot stored = snapshot_app_data(app);
  // The mode is looked up again because a delayed save can run after a switch to docked mode, and
  // docked bounds must not replace the free ones.
  if (!is_free_mode(stored->settings) || free_geometry(stored->settings) == geometry) return;

  const auto saved =
      change_data(app, [&](AppData& data) { free_geometry(data.settings) = geometry; });
  if (!saved) report_and_notify(app, "Could not save window geometry: " + saved.error());
}

}  // namespace orvi
