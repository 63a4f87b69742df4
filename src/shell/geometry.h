#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "model/settings.h"
#include "platform/window.h"

// Where the window belongs, as pure functions. A list of monitors is never empty.

namespace orvi {

inline constexpr auto dock_edges =
    std::to_array<std::string_view>({"right", "left", "top", "bottom"});

/// The range of one side of the strip, in logical pixels.
struct Limits {
  double least;
  double most;
};

inline constexpr Limits strip_thickness{12, 48};
inline constexpr Limits strip_length{120, 600};
inline constexpr Size free_window_minimum{360, 480};

using Monitors = std::span<const MonitorRect>;

/// An edge of a monitor.
struct DockPlace {
  std::string_view edge;
  MonitorRect monitor;
};

[[nodiscard]] std::int64_t rect_overlap_area(const Rect& a, const Rect& b);

/// The monitor that holds most of the window or, when none holds any, the nearest.
[[nodiscard]] MonitorRect monitor_of(const Rect& window, Monitors monitors);

/// Whether `other` lies directly beyond that edge of `monitor`.
[[nodiscard]] bool edge_touches_monitor(const Rect& monitor, std::string_view edge,
                                        const Rect& other);

/// Walks from monitor to monitor in the direction of the edge, as far as it goes.
[[nodiscard]] MonitorRect outer_monitor_for_edge(MonitorRect start, std::string_view edge,
                                                 Monitors monitors);

/// The edge of the window's monitor that is nearest to its centre. An edge that another monitor
/// touches counts only when all four are like that.
[[nodiscard]] DockPlace nearest_dock_edge(const Rect& window, Monitors monitors);

/// The panel, or the strip of the size that the settings give. An unknown edge is the right one.
[[nodiscard]] Rect compute_dock_rect(const DockPlace& place, bool collapsed,
                                     const Settings& settings);

/// What bars and docks leave free of the monitor.
[[nodiscard]] Rect usable_area(const MonitorRect& monitor);

/// The rectangle moved, and made smaller only where it must, to lie wholly within the area.
[[nodiscard]] Rect fit_into(const Rect& rect, const Rect& area);

/// The free window at its remembered place, fitted into the monitor there or else into `fallback`.
[[nodiscard]] Rect compute_free_rect(const Settings& settings, Monitors monitors,
                                     const MonitorRect& fallback);

}  // namespace orvi
