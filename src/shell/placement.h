#pragma once

#include <string_view>
#include <vector>

#include "base/result.h"
#include "model/settings.h"
#include "platform/window.h"
#include "shell/geometry.h"
#include "state/app.h"

// Puts the window where the settings say, and stores where the user has put it. For the UI thread.

namespace orvi {

/// The monitor to start from when the settings name none.
enum class Prefer { current_monitor, primary_monitor };

[[nodiscard]] inline bool is_free_mode(const Settings& settings) {
  return settings.window_mode == "free";
}

/// Never empty, and no scale is below one half.
[[nodiscard]] std::vector<MonitorRect> list_monitor_rects(const Window& window);

Result<> apply_dock_rect(Window& window, const DockPlace& place, bool collapsed,
                         const Settings& settings);

/// The stored edge of the outermost monitor in that direction.
[[nodiscard]] DockPlace stored_dock_place(const Window& window, const Settings& settings,
                                          Prefer prefer = Prefer::current_monitor);

/// Docks at the stored place.
Result<> apply_dock(Window& window, const Settings& settings, bool collapsed,
                    Prefer prefer = Prefer::current_monitor);

Result<> restore_free_window(Window& window, const Settings& settings,
                             Prefer prefer = Prefer::current_monitor);

void set_free_resizable(Window& window, bool free);

Result<Snapshot> save_dock_edge(App& app, std::string_view edge);

/// Remembers the free window's bounds, if they are new. A failed save is shown to the user.
void save_window_geometry(App& app);

}  // namespace orvi
