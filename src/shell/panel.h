#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "base/result.h"
#include "shell/geometry.h"
#include "shell/placement.h"
#include "state/app.h"

namespace orvi {

/// How the window behaves: docked at an edge as a panel or a strip, or floating freely.
///
/// Lives on the UI thread, and calls the window only while it does not hold the store lock.
class Panel {
 public:
  explicit Panel(App& app) : app_(app), window_(app.desktop.window()) {}
  Panel(const Panel&) = delete;
  Panel& operator=(const Panel&) = delete;
  ~Panel() { window_.set_listener(nullptr); }

  /// Lays the window out, shows it, and from then on follows the user's moves.
  void open();

  /// Docked, switches between panel and strip; free, hides the window or brings it back.
  Result<> set_collapsed(bool collapsed);

  /// What the global shortcut does: collapses what can be seen, and brings back what cannot.
  void on_toggle_shortcut();

  Result<Snapshot> set_dock_edge(std::string_view edge);

  /// Lets the strip follow the pointer, docks it where it is dropped, and tells `done` the edge.
  void drag_strip(const std::function<void(Result<std::string>)>& done);

  /// Brings the window in line with settings that have just been saved in place of `previous`.
  void follow_settings(const Settings& previous);

  /// A page starts out showing the panel, so one that was loaded anew is told about the strip.
  void on_page_subscribed(std::string_view event);

 private:
  [[nodiscard]] Settings settings() const { return snapshot_app_data(app_)->settings; }
  [[nodiscard]] DockPlace nearest_place() const;

  /// Puts the window where the settings and the collapse say, on the monitors there are now.
  void place(Prefer prefer);
  void keep_on_monitor();
  void follow_monitors();
  void apply_mode(const Settings& settings);
  Result<> set_free_window_hidden(bool hidden);
  void on_main_window_event(WindowEvent event);
  Result<> save_tray_position();
  Result<std::string> dock_dropped_strip();
  Result<> save_edge_or_go_back(std::string_view edge, bool collapsed);
  void emit_collapsed(bool collapsed);
  void emit_dock_changed(std::string_view edge);

  App& app_;
  Window& window_;
  std::unique_ptr<Timer> settling_;  ///< Started anew by each move, so that only the last acts.
};

}  // namespace orvi
