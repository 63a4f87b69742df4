#include "platform/linux/gtk/window_drag.h"

#include <gdk/gdkx.h>

#include <chrono>
#include <utility>

#include "platform/linux/gtk/main_loop.h"

namespace orvi {
namespace {

constexpr std::chrono::milliseconds drop_poll_interval{15};

/// Had the button gone up just before the window manager took the pointer, the window would stick
/// to it. After a move that ended as it should, this does nothing.
void cancel_window_manager_move(GdkWindow* window) {
  constexpr long cancel_action = 11;
  XEvent event{.xclient = {.type = ClientMessage,
                           .window = gdk_x11_window_get_xid(window),
                           .message_type = gdk_x11_get_xatom_by_name("_NET_WM_MOVERESIZE"),
                           .format = 32,
                           .data = {.l = {0, 0, cancel_action}}}};
  XSendEvent(gdk_x11_get_default_xdisplay(), gdk_x11_get_default_root_xwindow(), False,
             SubstructureRedirectMask | SubstructureNotifyMask, &event);
}

}  // namespace

WindowDrag::WindowDrag(GtkWindow* window, GtkWidget* content) : window_(window), content_(content) {
  on_signal(content, "button-press-event", [this](GtkWidget*, GdkEvent* event) {
    if (event->type == GDK_BUTTON_PRESS && event->button.button == GDK_BUTTON_PRIMARY) {
      press_.reset(gdk_event_copy(event));
    }
    return false;
  });
}

Result<> WindowDrag::start(std::function<void()> on_drop) {
  if (on_drop_) return fail("The window is already being dragged");
  if (!press_ || !is_button_down()) {
    on_drop();
    return {};
  }

  on_drop_ = std::move(on_drop);
  const GdkEventButton& press = press_->button;
  gtk_window_begin_move_drag(window_, GDK_BUTTON_PRIMARY, static_cast<int>(press.x_root),
                             static_cast<int>(press.y_root), press.time);
  wait_for_drop();
  return {};
}

bool WindowDrag::is_button_down() const {
  GdkModifierType held{};
  gdk_window_get_device_position(gdk_get_default_root_window(), gdk_event_get_device(press_.get()),
                                 nullptr, nullptr, &held);
  return (held & GDK_BUTTON1_MASK) != 0;
}

// The window manager has the pointer now, and tells nobody when it is done.
void WindowDrag::wait_for_drop() {
  next_look_ = start_main_loop_timer(drop_poll_interval,
                                     [this] { is_button_down() ? wait_for_drop() : finish(); });
}

void WindowDrag::finish() {
  cancel_window_manager_move(gtk_widget_get_window(GTK_WIDGET(window_)));

  // The content never saw the release, and would lose the next press for it.
  const OwnedEvent release(gdk_event_copy(press_.get()));
  release->type = GDK_BUTTON_RELEASE;
  release->button.state |= GDK_BUTTON1_MASK;
  gtk_widget_event(content_, release.get());

  std::exchange(on_drop_, nullptr)();
}

}  // namespace orvi
