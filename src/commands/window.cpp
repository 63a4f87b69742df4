#include "commands/window.h"

namespace orvi {

Result<> set_collapsed(Panel& panel, bool collapsed) {
  return panel.set_collapsed(collapsed);
}

Result<Snapshot> set_dock_edge(Panel& panel, const std::string& edge) {
  return panel.set_dock_edge(edge);
}

void start_tray_drag(Panel& panel, const Reply<std::string>& reply) {
  panel.drag_strip(reply);
}

void minimize_window(App& app) {
  app.desktop.window().minimize();
}

void toggle_maximize(App& app) {
  app.desktop.window().toggle_maximized();
}

}  // namespace orvi
