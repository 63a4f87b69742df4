#include "platform/linux/gtk/x11_hot_key.h"

#include <gdk/gdkx.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <tuple>
#include <utility>

#include "platform/linux/gtk/main_loop.h"

namespace orvi {
namespace {

constexpr std::chrono::milliseconds release_poll_interval{50};

/// X11 counts Caps Lock and Num Lock as modifiers, so each of their states takes its own grab.
constexpr std::array<unsigned, 4> lock_states{0, LockMask, Mod2Mask, LockMask | Mod2Mask};

/// Gives the X error that the requests caused, or 0.
int set_grabbed(const std::vector<KeyStroke>& strokes, bool grabbed) {
  Display* display = gdk_x11_get_default_xdisplay();
  const XID root = gdk_x11_get_default_root_xwindow();
  gdk_x11_display_error_trap_push(gdk_display_get_default());
  for (const KeyStroke& stroke : strokes) {
    const int code = static_cast<int>(stroke.code);
    for (const unsigned locks : lock_states) {
      if (grabbed) {
        XGrabKey(display, code, stroke.modifiers | locks, root, False, GrabModeAsync,
                 GrabModeAsync);
      } else {
        XUngrabKey(display, code, stroke.modifiers | locks, root);
      }
    }
  }
  return gdk_x11_display_error_trap_pop(gdk_display_get_default());
}

bool is_key_down(unsigned code) {
  std::array<char, 32> keys{};
  XQueryKeymap(gdk_x11_get_default_xdisplay(), keys.data());
  return (static_cast<unsigned char>(keys.at(code / 8)) & (1U << (code % 8))) != 0;
}

Failure refusal(int x_error) {
  if (x_error == BadAccess) return fail("Another program is using this key combination");
  return fail("The display refused the request (X error {})", x_error);
}

}  // namespace

X11HotKey::X11HotKey() {
  gdk_window_add_filter(gdk_get_default_root_window(), filter, this);
}

X11HotKey::~X11HotKey() {
  std::ignore = X11HotKey::release();
  gdk_window_remove_filter(gdk_get_default_root_window(), filter, this);
}

Result<> X11HotKey::grab(const KeyChord& chord, std::function<void()> on_press) {
  std::vector<KeyStroke> strokes = strokes_for(chord);
  if (strokes.empty()) return fail("This keyboard layout has no key for “{}”", chord.key);
  if (const int error = set_grabbed(strokes, true)) {
    set_grabbed(strokes, false);
    return refusal(error);
  }
  grabbed_ = std::move(strokes);
  on_press_ = std::move(on_press);
  is_down_ = false;
  release_watch_.reset();
  return {};
}

Result<> X11HotKey::release() {
  if (const int error = set_grabbed(grabbed_, false)) return refusal(error);
  grabbed_.clear();
  return {};
}

GdkFilterReturn X11HotKey::filter(GdkXEvent* native, GdkEvent* /*event*/, gpointer self) {
  const auto* event = static_cast<XEvent*>(native);
  const bool taken =
      (event->type == KeyPress || event->type == KeyRelease) &&
      static_cast<X11HotKey*>(self)->on_key(event->xkey.keycode, event->type == KeyPress);
  return taken ? GDK_FILTER_REMOVE : GDK_FILTER_CONTINUE;
}

bool X11HotKey::on_key(unsigned code, bool is_down) {
  if (std::ranges::find(grabbed_, code, &KeyStroke::code) == grabbed_.end()) return false;
  // A key that is held repeats its press, with no release between.
  const bool was_down = std::exchange(is_down_, is_down);
  if (is_down && !was_down) {
    watch_release(code);
    on_press_();
  }
  return true;
}

// When the focus moves while the key is down, its release may go elsewhere, as it does under
// XWayland, and the next press would be taken for a repeat. So the keyboard is asked as well.
void X11HotKey::watch_release(unsigned code) {
  release_watch_ = start_main_loop_timer(release_poll_interval, [this, code] {
    if (is_key_down(code)) return watch_release(code);
    is_down_ = false;
  });
}

}  // namespace orvi
