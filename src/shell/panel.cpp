#include "shell/panel.h"

#include <chrono>
#include <tuple>

#include "json/write.h"
#include "shell/placement.h"
#include "state/events.h"

// A window that cannot be placed stays where it is and can still be used, so the failure is
// dropped wherever there is no caller to tell.

namespace orvi {
namespace {

constexpr std::chrono::milliseconds geometry_save_delay{250};
constexpr std::chrono::milliseconds edge_snap_delay{220};

}  // namespace

void Panel::open() {
  place(Prefer::primary_monitor);
  window_.set_listener([this](WindowEvent event) { on_main_window_event(event); });
  window_.show();
}

void Panel::place(Prefer prefer) {
  const Settings now = settings();
  apply_mode(now);
  std::ignore = is_free_mode(now) ? restore_free_window(window_, now, prefer)
                                  : apply_dock(window_, now, app_.state.window_collapsed, prefer);
}

Result<> Panel::set_collapsed(bool collapsed) {
  const Settings now = settings();
  set_free_resizable(window_, is_free_mode(now));
  if (is_free_mode(now)) return set_free_window_hidden(collapsed);

  app_.state.window_collapsed = collapsed;
  return apply_dock(window_, now, collapsed).map([&] { emit_collapsed(collapsed); });
}

Result<> Panel::set_free_window_hidden(bool hidden) {
  app_.state.window_collapsed = false;
  if (hidden) {
    save_window_geometry(app_);
    window_.hide();
  } else {
    if (Result<> placed = restore_free_window(window_, settings()); !placed) return placed;
    window_.present();
  }
  emit_collapsed(false);
  return {};
}

void Panel::on_toggle_shortcut() {
  const Settings now = settings();
  const bool minimized = window_.is_minimized();
  set_free_resizable(window_, is_free_mode(now));

  if (!is_free_mode(now)) {
    const bool collapsed = !minimized && !app_.state.window_collapsed;
    app_.state.window_collapsed = collapsed;
    std::ignore = apply_dock(window_, now, collapsed);
    collapsed ? window_.show() : window_.present();
    emit_collapsed(collapsed);
  } else if (window_.is_visible() && !minimized) {
    save_window_geometry(app_);
    window_.hide();
  } else {
    std::ignore = restore_free_window(window_, now);
    window_.present();
    emit_collapsed(false);
  }
}

Result<Snapshot> Panel::set_dock_edge(std::string_view edge) {
  return save_dock_edge(app_, edge).and_then([&](const Snapshot& data) {
    return apply_dock(window_, data->settings, app_.state.window_collapsed).map([&] {
      emit_dock_changed(edge);
      return data;
    });
  });
}

void Panel::drag_strip(const std::function<void(Result<std::string>)>& done) {
  const Result<> started = window_.start_drag([this, done] { done(dock_dropped_strip()); });
  if (!started) done(fail(started.error()));
}

Result<std::string> Panel::dock_dropped_strip() {
  const DockPlace place = nearest_place();
  // The shortcut may have opened the panel while the strip was on its way.
  const bool collapsed = app_.state.window_collapsed;
  return save_edge_or_go_back(place.edge, collapsed)
      .and_then([&] { return apply_dock_rect(window_, place, collapsed, settings()); })
      .map([&] {
        emit_dock_changed(place.edge);
        emit_app_event(app_, ui_event::tasks_changed);
        return std::string(place.edge);
      });
}

void Panel::follow_settings(const Settings& previous) {
  const Settings now = settings();
  apply_mode(now);
  if (is_free_mode(now) != is_free_mode(previous)) {
    std::ignore = set_collapsed(false);
  } else if (now.collapsed_thickness != previous.collapsed_thickness ||
             now.collapsed_length != previous.collapsed_length) {
    std::ignore = apply_dock(window_, now, app_.state.window_collapsed);
  }
}

void Panel::on_page_subscribed(std::string_view event) {
  if (event == ui_event::window_collapsed.name() && app_.state.window_collapsed) {
    emit_collapsed(true);
  }
}

DockPlace Panel::nearest_place() const {
  return nearest_dock_edge(window_.bounds(), list_monitor_rects(window_));
}

/// The window manager moves a window from a monitor that has gone, but not to its edge.
void Panel::follow_monitors() {
  if (!is_free_mode(settings())) place(Prefer::current_monitor);
}

void Panel::apply_mode(const Settings& settings) {
  window_.set_always_on_top(settings.always_on_top && !is_free_mode(settings));
  set_free_resizable(window_, is_free_mode(settings));
}

void Panel::on_main_window_event(WindowEvent event) {
  if (event == WindowEvent::monitors_changed) return follow_monitors();
  if (event == WindowEvent::placed) return keep_on_monitor();
  if (is_free_mode(settings())) {
    settling_ =
        app_.desktop.start_timer(geometry_save_delay, [this] { save_window_geometry(app_); });
  } else if (event == WindowEvent::moved) {
    settling_ = app_.desktop.start_timer(edge_snap_delay, [this] {
      if (const Result<> done = save_tray_position(); !done) report_and_notify(app_, done.error());
    });
  }
}

/// A window manager may keep the panel from its place, as one does that pushes it below a bar.
/// That is no move of the user's, but the panel must not stick out of the monitor for it either.
void Panel::keep_on_monitor() {
  const Settings now = settings();
  if (is_free_mode(now)) return;
  const DockPlace place = stored_dock_place(window_, now);
  const Rect usable = usable_area(place.monitor);
  const Rect bounds = window_.bounds();
  if (fit_into(bounds, usable) == bounds) return;
  const Rect wanted = compute_dock_rect(place, app_.state.window_collapsed, now);
  std::ignore = window_.set_bounds(fit_into(wanted, usable));
}

/// Docks a panel that was moved at the edge nearest to it.
Result<> Panel::save_tray_position() {
  const Settings now = settings();
  if (is_free_mode(now) || app_.state.window_collapsed) return {};

  // Docking is a move too. It is the stored edge that says whether the panel is in its place, not
  // the nearest: on a narrow monitor a panel docked at the top is nearer to the sides.
  const DockPlace place = nearest_place();
  if (window_.bounds() == compute_dock_rect({now.dock_edge, place.monitor}, false, now)) return {};

  return apply_dock_rect(window_, place, false, now)
      .and_then([&] {
        return place.edge == now.dock_edge ? Result<>() : save_edge_or_go_back(place.edge, false);
      })
      .map([&] { emit_dock_changed(place.edge); });
}

/// When the edge cannot be saved, the window goes back to the stored one.
Result<> Panel::save_edge_or_go_back(std::string_view edge, bool collapsed) {
  const Result<Snapshot> saved = save_dock_edge(app_, edge);
  if (saved) return {};
  std::string message = "Could not save tray position: " + saved.error();
  if (const Result<> restored = apply_dock(window_, settings(), collapsed); !restored) {
    message += "; could not restore window position: " + restored.error();
  }
  return fail(std::move(message));
}

void Panel::emit_collapsed(bool collapsed) {
  emit_app_event(app_, ui_event::window_collapsed, to_compact(collapsed));
}

void Panel::emit_dock_changed(std::string_view edge) {
  emit_app_event(app_, ui_event::dock_changed, to_compact(edge));
}

}  // namespace orvi
