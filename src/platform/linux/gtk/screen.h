#pragma once

#include <gdk/gdk.h>

#include <optional>
#include <vector>

#include "platform/window.h"

// X11 scales in two ways, each the same on every monitor. GDK counts in units of a whole number
// of pixels, and on top of that the web view zooms the page by the resolution set for text, which
// is how desktops get scales such as 150 %. A logical pixel, the page's own, includes both.

namespace orvi {

[[nodiscard]] Rect to_physical(const GdkRectangle& units);
[[nodiscard]] GdkRectangle to_units(const Rect& physical);
[[nodiscard]] int logical_to_units(int logical);

[[nodiscard]] std::vector<MonitorRect> screen_monitors();
[[nodiscard]] std::optional<MonitorRect> screen_primary_monitor();

/// Whether the user holds a button of the pointer down, wherever it is.
[[nodiscard]] bool is_pointer_button_down();

}  // namespace orvi
