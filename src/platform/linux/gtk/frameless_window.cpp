#include "platform/linux/gtk/frameless_window.h"

#include <gdk/gdkx.h>

#include <chrono>
#include <utility>

#include "platform/linux/gtk/assets.h"
#include "platform/linux/gtk/main_loop.h"
#include "platform/linux/gtk/screen.h"

namespace orvi {
namespace {

constexpr std::chrono::milliseconds answer_delay{100};
// How long a maximized window is given to be restored before it counts as kept so.
constexpr std::chrono::milliseconds restore_patience{1'000};
// How often a place refused during the user's move is asked for again.
constexpr std::chrono::milliseconds refused_retry_delay{150};

void set_icons(GtkWindow* window, std::span<const Asset> icons) {
  GList* images = nullptr;
  for (const Asset& icon : icons) {
    const Owned<GInputStream> png(g_memory_input_stream_new_from_bytes(unpack_asset(icon).get()));
    GdkPixbuf* image = gdk_pixbuf_new_from_stream(png.get(), nullptr, nullptr);
    if (image) images = g_list_prepend(images, image);
  }
  gtk_window_set_icon_list(window, images);
  g_list_free_full(images, g_object_unref);
}

void make_transparent(GtkWidget* widget) {
  gtk_widget_set_visual(widget, gdk_screen_get_rgba_visual(gtk_widget_get_screen(widget)));
  gtk_widget_set_app_paintable(widget, true);
}

}  // namespace

FramelessWindow::FramelessWindow(const ApplicationContext& context, Hiding hiding,
                                 std::function<void()> on_close)
    : widget_(gtk_window_new(GTK_WINDOW_TOPLEVEL)),
      hiding_(hiding),
      wanted_(to_physical({0, 0, logical_to_units(context.window_size.width),
                           logical_to_units(context.window_size.height)})),
      bounds_(wanted_) {
  gtk_window_set_title(handle(), context.product_name.c_str());
  gtk_window_set_decorated(handle(), false);
  gtk_window_set_resizable(handle(), false);
  set_icons(handle(), context.icons);
  make_transparent(widget_.get());

  on_signal(handle(), "delete-event", [on_close = std::move(on_close)](GtkWidget*, GdkEvent*) {
    on_close();
    return true;
  });
  on_signal(handle(), "configure-event", [this](GtkWidget*, GdkEventConfigure* event) {
    on_configured(to_physical({event->x, event->y, event->width, event->height}));
    return false;
  });
  on_signal(handle(), "window-state-event", [this](GtkWidget*, GdkEventWindowState* event) {
    const auto restored = [&](int state) {
      return (event->changed_mask & state) != 0 && (event->new_window_state & state) == 0;
    };
    if (restored(GDK_WINDOW_STATE_MAXIMIZED)) apply_bounds();
    return false;
  });
  follow_monitors();
}

void FramelessWindow::follow_monitors() {
  const auto changed = [this](auto*...) { tell(WindowEvent::monitors_changed); };
  GdkScreen* screen = gtk_widget_get_screen(widget_.get());
  on_signal(screen, "monitors-changed", [changed](GdkScreen* screen) { changed(screen); });
  on_signal(screen, "size-changed", [changed](GdkScreen* screen) { changed(screen); });
  on_signal(screen, "notify::resolution",
            [changed](GdkScreen* screen, GParamSpec* property) { changed(screen, property); });
  on_signal(handle(), "notify::scale-factor",
            [changed](GtkWindow* window, GParamSpec* property) { changed(window, property); });
}

void FramelessWindow::set_content(GtkWidget* content) {
  gtk_container_add(GTK_CONTAINER(handle()), content);
  border_.emplace(handle(), content);
  drag_.emplace(handle(), content);
  gtk_widget_show(content);
  gtk_widget_grab_focus(content);
}

std::vector<MonitorRect> FramelessWindow::monitors() const {
  return screen_monitors();
}

std::optional<MonitorRect> FramelessWindow::primary_monitor() const {
  return screen_primary_monitor();
}

Result<> FramelessWindow::set_bounds(const Rect& bounds) {
  GdkDisplay* display = gtk_widget_get_display(widget_.get());
  gdk_x11_display_error_trap_push(display);
  wanted_ = bounds_ = bounds;
  insisted_ = shown_again_ = false;
  apply_bounds();
  const int error = gdk_x11_display_error_trap_pop(display);
  if (error != 0) return fail("The display refused to place the window (X error {})", error);
  return {};
}

void FramelessWindow::apply_bounds() {
  const auto [x, y, width, height] = to_units(wanted_);
  // A window manager may refuse to restore a window that cannot be resized, so it stays resizable
  // until it has been restored, and the rest follows then. One that keeps it maximized all the
  // same, as a tiling one marks its tiles, has given its answer when the patience is over.
  if (is_maximized() && !insisted_) {
    gtk_window_unmaximize(handle());
    answer_ = start_main_loop_timer(restore_patience, [this] { on_answered(); });
    return;
  }
  apply_size_limits();
  gtk_window_resize(handle(), width, height);
  if (is_visible()) {
    // In one request: a move on its own would be held on the screen by the old size.
    gdk_window_move_resize(surface(), x, y, width, height);
  } else {
    gtk_window_move(handle(), x, y);
  }
}

bool FramelessWindow::is_maximized() const {
  return surface() && (gdk_window_get_state(surface()) & GDK_WINDOW_STATE_MAXIMIZED) != 0;
}

void FramelessWindow::apply_size_limits() {
  const bool fixed = !minimum_ && (!is_maximized() || insisted_);
  gtk_window_set_resizable(handle(), !fixed);
  const GdkRectangle size = to_units(wanted_);
  GdkGeometry limits{
      .min_width = minimum_ ? logical_to_units(minimum_->width) : size.width,
      .min_height = minimum_ ? logical_to_units(minimum_->height) : size.height,
      .max_width = size.width,
      .max_height = size.height,
  };
  gtk_widget_set_size_request(widget_.get(), limits.min_width, limits.min_height);
  if (!is_visible()) return;

  // GTK passes the limits on with its next layout, which is too late for the request that follows.
  const int hints = GDK_HINT_POS | GDK_HINT_MIN_SIZE | (fixed ? GDK_HINT_MAX_SIZE : 0);
  gdk_window_set_geometry_hints(surface(), &limits, static_cast<GdkWindowHints>(hints));
}

void FramelessWindow::set_resizable(std::optional<Size> minimum) {
  if (std::exchange(minimum_, minimum) == minimum) return;
  apply_size_limits();
}

void FramelessWindow::set_always_on_top(bool on_top) {
  on_top_ = on_top;
  gtk_window_set_keep_above(handle(), on_top);
}

bool FramelessWindow::is_visible() const {
  return gtk_widget_get_visible(widget_.get());
}

bool FramelessWindow::is_minimized() const {
  return is_visible() && (gdk_window_get_state(surface()) & GDK_WINDOW_STATE_ICONIFIED) != 0;
}

void FramelessWindow::show() {
  if (is_visible()) return;
  // A window that appears again would be kept above as it was when it went, whatever was asked
  // since.
  gtk_window_set_keep_above(handle(), on_top_);
  gtk_widget_show(widget_.get());
  // A window manager may put a window that reappears where it likes.
  insisted_ = false;
  apply_bounds();
}

void FramelessWindow::present() {
  show();
  gtk_window_deiconify(handle());
  // With an older time, the window manager would take this for stealing the focus.
  gtk_window_present_with_time(handle(), gdk_x11_get_server_time(surface()));
}

void FramelessWindow::hide() {
  hiding_ == Hiding::minimizes ? minimize() : gtk_widget_hide(widget_.get());
}

void FramelessWindow::minimize() {
  gtk_window_iconify(handle());
}

void FramelessWindow::toggle_maximized() {
  gtk_window_is_maximized(handle()) ? gtk_window_unmaximize(handle())
                                    : gtk_window_maximize(handle());
}

Result<> FramelessWindow::start_drag(std::function<void()> on_drop) {
  if (!drag_) return fail("The window has nothing to be dragged by");
  return drag_->start([this, on_drop = std::move(on_drop)] {
    on_dropped();
    on_drop();
  });
}

void FramelessWindow::on_dropped() {
  // The report of the last move may still be on its way.
  GdkRectangle place = to_units(bounds_);
  gdk_window_get_origin(surface(), &place.x, &place.y);
  wanted_ = bounds_ = to_physical(place);
  // A window manager ignores what is asked of it during a drag, so the listener must look again.
  tell(WindowEvent::moved);
}

void FramelessWindow::set_listener(std::function<void(WindowEvent)> listener) {
  listener_ = std::move(listener);
}

void FramelessWindow::on_configured(const Rect& bounds) {
  if (!is_visible()) return;
  bounds_ = bounds;
  const Rect old = std::exchange(reported_, bounds);
  if (bounds == wanted_) {
    answer_.reset();
    return;
  }
  // Only the user moves a window with a button held: by its content, its border, or the window
  // manager's own gesture.
  if (is_pointer_button_down()) {
    // A window manager refuses what is asked while it moves the window, and gives it once the
    // button is up. The server may hear of the release only when the pointer moves on, as XWayland
    // does after the compositor's move, so the place is asked for until it is given.
    if (bounds == old) {
      answer_ = start_main_loop_timer(refused_retry_delay, [this] { apply_bounds(); });
      return;
    }
    answer_.reset();
    wanted_ = bounds;
    if (old.width != bounds.width || old.height != bounds.height) tell(WindowEvent::resized);
    if (old.x != bounds.x || old.y != bounds.y) tell(WindowEvent::moved);
    return;
  }
  // Some answer a request in steps, and all are seen once they have settled.
  answer_ = start_main_loop_timer(answer_delay, [this] { on_answered(); });
}

/// A window manager may move or resize a window of fixed size after it was placed, as some do when
/// a monitor goes, and is asked once more. What it still refuses is its own answer, and so is all
/// that it does to a resizable window, which may be maximized or tiled.
void FramelessWindow::on_answered() {
  if (bounds_ == wanted_) return;
  if (minimum_) return tell(WindowEvent::placed);
  if (!std::exchange(insisted_, true)) return apply_bounds();
  // A window manager that tiles windows decides when a window appears whether it floats, and
  // lets one of fixed size float.
  const bool resized = bounds_.width != wanted_.width || bounds_.height != wanted_.height;
  if (resized && !std::exchange(shown_again_, true)) {
    gtk_widget_hide(widget_.get());
    return show();
  }
  tell(WindowEvent::placed);
}

void FramelessWindow::tell(WindowEvent event) const {
  if (listener_) listener_(event);
}

}  // namespace orvi
