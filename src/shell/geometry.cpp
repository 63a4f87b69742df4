#include "shell/geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <ranges>
#include <utility>

#include "base/clock.h"

namespace orvi {
namespace {

// In logical pixels. A margin is what stays free of the monitor's side, at the least.
constexpr Size panel_size{430, 880};
constexpr Size panel_margin{20, 24};
constexpr int panel_minimum = 120;
constexpr int panel_gap = 10;
constexpr int strip_margin = 24;
constexpr int strip_gap = 2;

/// Monitors whose sides are at most so many physical pixels apart touch.
constexpr int touch_distance = 16;

std::int32_t scaled(double logical, const MonitorRect& monitor) {
  using Range = std::numeric_limits<std::int32_t>;
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(
      saturate(std::round(logical * monitor.scale)), Range::min(), Range::max()));
}

std::int64_t right_of(const Rect& rect) {
  return std::int64_t{rect.x} + rect.width;
}

std::int64_t bottom_of(const Rect& rect) {
  return std::int64_t{rect.y} + rect.height;
}

double centre_x(const Rect& rect) {
  return rect.x + rect.width * 0.5;
}

double centre_y(const Rect& rect) {
  return rect.y + rect.height * 0.5;
}

std::int64_t shared_width(const Rect& a, const Rect& b) {
  return std::max<std::int64_t>(std::min(right_of(a), right_of(b)) - std::max(a.x, b.x), 0);
}

std::int64_t shared_height(const Rect& a, const Rect& b) {
  return std::max<std::int64_t>(std::min(bottom_of(a), bottom_of(b)) - std::max(a.y, b.y), 0);
}

/// Of equals, the last.
MonitorRect most_overlapped(const Rect& window, Monitors monitors) {
  return std::ranges::max(std::views::reverse(monitors), {}, [&](const MonitorRect& monitor) {
    return rect_overlap_area(monitor.area, window);
  });
}

const MonitorRect* monitor_beyond(const Rect& monitor, std::string_view edge, Monitors monitors) {
  const auto found = std::ranges::find_if(monitors, [&](const MonitorRect& other) {
    return edge_touches_monitor(monitor, edge, other.area);
  });
  return found == monitors.end() ? nullptr : &*found;
}

double within(const Limits& limits, double value, double fallback) {
  return std::isfinite(value) ? std::clamp(value, limits.least, limits.most) : fallback;
}

Rect centred_in(const Rect& area, std::int32_t width, std::int32_t height) {
  return {area.x + (area.width - width) / 2, area.y + (area.height - height) / 2, width, height};
}

Rect centred_strip(const DockPlace& place, const Settings& settings) {
  const auto& [edge, monitor] = place;
  const Settings defaults;
  const std::int32_t thickness = scaled(
      within(strip_thickness, settings.collapsed_thickness, defaults.collapsed_thickness), monitor);
  const std::int32_t length =
      scaled(within(strip_length, settings.collapsed_length, defaults.collapsed_length), monitor);
  const auto fitted = [&](std::int32_t side) {
    return std::max(std::min(length, side - scaled(strip_margin, place.monitor)), thickness);
  };
  return edge == "top" || edge == "bottom"
             ? centred_in(monitor.area, fitted(monitor.area.width), thickness)
             : centred_in(monitor.area, thickness, fitted(monitor.area.height));
}

Rect centred_panel(const MonitorRect& monitor) {
  const auto fitted = [&](int wanted, std::int32_t side, int margin) {
    return std::max(std::min(side - scaled(margin, monitor), scaled(wanted, monitor)),
                    scaled(panel_minimum, monitor));
  };
  return centred_in(monitor.area, fitted(panel_size.width, monitor.area.width, panel_margin.width),
                    fitted(panel_size.height, monitor.area.height, panel_margin.height));
}

Rect centred_free_window(const Settings& settings, const MonitorRect& monitor) {
  const auto fitted = [&](std::optional<std::uint32_t> stored, std::int32_t side,
                          std::int32_t Size::* axis) {
    const std::int32_t available = std::max(side - scaled(panel_margin.*axis, monitor), 1);
    const std::int32_t least = std::min(scaled(free_window_minimum.*axis, monitor), available);
    const std::int32_t wanted =
        stored ? static_cast<std::int32_t>(*stored) : scaled(panel_size.*axis, monitor);
    return std::clamp(wanted, least, available);
  };
  return centred_in(monitor.area, fitted(settings.free_width, monitor.area.width, &Size::width),
                    fitted(settings.free_height, monitor.area.height, &Size::height));
}

}  // namespace

std::int64_t rect_overlap_area(const Rect& a, const Rect& b) {
  return shared_width(a, b) * shared_height(a, b);
}

MonitorRect monitor_of(const Rect& window, Monitors monitors) {
  const MonitorRect best = most_overlapped(window, monitors);
  if (rect_overlap_area(best.area, window) > 0) return best;
  return std::ranges::min(monitors, {}, [&](const MonitorRect& monitor) {
    return std::hypot(centre_x(monitor.area) - centre_x(window),
                      centre_y(monitor.area) - centre_y(window));
  });
}

bool edge_touches_monitor(const Rect& monitor, std::string_view edge, const Rect& other) {
  if (monitor == other) return false;
  const auto touch = [](std::int64_t gap, std::int64_t shared_length) {
    return std::abs(gap) <= touch_distance && shared_length > 0;
  };
  if (edge == "left") return touch(right_of(other) - monitor.x, shared_height(monitor, other));
  if (edge == "right") return touch(other.x - right_of(monitor), shared_height(monitor, other));
  if (edge == "top") return touch(bottom_of(other) - monitor.y, shared_width(monitor, other));
  if (edge == "bottom") return touch(other.y - bottom_of(monitor), shared_width(monitor, other));
  return false;
}

MonitorRect outer_monitor_for_edge(MonitorRect start, std::string_view edge, Monitors monitors) {
  for (std::size_t step = 0; step < monitors.size(); ++step) {
    const MonitorRect* next = monitor_beyond(start.area, edge, monitors);
    if (!next) break;
    start = *next;
  }
  return start;
}

DockPlace nearest_dock_edge(const Rect& window, Monitors monitors) {
  struct Candidate {
    std::string_view edge;
    double distance;
  };
  const MonitorRect monitor = most_overlapped(window, monitors);
  const double from_left = centre_x(window) - monitor.area.x;
  const double from_top = centre_y(window) - monitor.area.y;
  const std::array<Candidate, 4> candidates{{{"left", from_left},
                                             {"right", monitor.area.width - from_left},
                                             {"top", from_top},
                                             {"bottom", monitor.area.height - from_top}}};
  const Candidate nearest = std::ranges::min(candidates, {}, [&](const Candidate& candidate) {
    const bool is_inner = monitor_beyond(monitor.area, candidate.edge, monitors) != nullptr;
    return std::pair(is_inner, candidate.distance);
  });
  return {nearest.edge, monitor};
}

Rect compute_dock_rect(const DockPlace& place, bool collapsed, const Settings& settings) {
  const Rect& area = place.monitor.area;
  const std::int32_t gap = scaled(collapsed ? strip_gap : panel_gap, place.monitor);
  Rect rect = collapsed ? centred_strip(place, settings) : centred_panel(place.monitor);
  if (place.edge == "left") {
    rect.x = area.x + gap;
  } else if (place.edge == "top") {
    rect.y = area.y + gap;
  } else if (place.edge == "bottom") {
    rect.y = area.y + area.height - gap - rect.height;
  } else {
    rect.x = area.x + area.width - gap - rect.width;
  }
  return rect;
}

Rect usable_area(const MonitorRect& monitor) {
  const Rect& work_area = monitor.work_area;
  return work_area.width > 0 && work_area.height > 0 ? work_area : monitor.area;
}

Rect fit_into(const Rect& rect, const Rect& area) {
  const auto fitted = [](std::int32_t start, std::int32_t length, std::int32_t area_start,
                         std::int32_t area_length) {
    const std::int32_t shortened = std::min(length, area_length);
    const std::int32_t latest = area_start + area_length - shortened;
    return std::pair(std::clamp(start, area_start, latest), shortened);
  };
  const auto [x, width] = fitted(rect.x, rect.width, area.x, area.width);
  const auto [y, height] = fitted(rect.y, rect.height, area.y, area.height);
  return {x, y, width, height};
}

Rect compute_free_rect(const Settings& settings, Monitors monitors, const MonitorRect& fallback) {
  if (!settings.free_x || !settings.free_y) return centred_free_window(settings, fallback);

  const Rect corner{*settings.free_x, *settings.free_y, 1, 1};
  const auto holder = std::ranges::find_if(monitors, [&](const MonitorRect& monitor) {
    return rect_overlap_area(monitor.area, corner) > 0;
  });
  const MonitorRect& monitor = holder == monitors.end() ? fallback : *holder;
  const Rect& area = monitor.area;
  Rect rect = centred_free_window(settings, monitor);
  rect.x = std::max(std::min(corner.x, area.x + area.width - rect.width), area.x);
  rect.y = std::max(std::min(corner.y, area.y + area.height - rect.height), area.y);
  return rect;
}

}  // namespace orvi
