/*
 * Plays the window and the system around it on plain fields. Calls from the program change the
 * state, while move and change_monitors change it as a user or system would and then tell the
 * listener.
 */
#include "host/memory_window.h"

#include <utility>

namespace orvi {

std::optional<MonitorRect> MemoryWindow::primary_monitor() const {
  if (primary_screen >= screens.size()) return std::nullopt;
  return screens[primary_screen];
}

Result<> MemoryWindow::set_bounds(const Rect& bounds) {
  return placing_outcome.map([&] {
    bounds_ = window_manager(bounds);
    // Tells the listener when the window manager chose other bounds than were asked for.
    if (bounds_ != bounds && listener_) listener_(WindowEvent::placed);
  });
}

void MemoryWindow::present() {
  visible = focused = true;
  minimized = false;
}

Result<> MemoryWindow::start_drag(std::function<void()> on_drop) {
  if (on_drop_) return fail("already dragging");
  on_drop_ = std::move(on_drop);
  // With the button already up, the drop comes before this call returns.
  if (!button_down) drop();
  return {};
}

void MemoryWindow::set_listener(std::function<void(WindowEvent)> listener) {
  listener_ = std::move(listener);
}

void MemoryWindow::move(const Rect& bounds) {
  const Rect old = std::exchange(bounds_, bounds);
  if (!listener_) return;
  if (old.width != bounds.width || old.height != bounds.height) listener_(WindowEvent::resized);
  if (old.x != bounds.x || old.y != bounds.y) listener_(WindowEvent::moved);
}

void MemoryWindow::change_monitors(std::vector<MonitorRect> monitors) {
  screens = std::move(monitors);
  if (listener_) listener_(WindowEvent::monitors_changed);
}

void MemoryWindow::drop() {
  button_down = false;
  // Emptied before the call, so that the callback may itself start a drag.
  if (const auto on_drop = std::exchange(on_drop_, nullptr)) on_drop();
}

}  // namespace orvi
