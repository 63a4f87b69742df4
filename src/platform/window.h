#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "base/interface.h"
#include "base/result.h"

namespace orvi {

/// A rectangle of the desktop, in physical pixels.
struct Rect {
  std::int32_t x = 0;
  std::int32_t y = 0;
  std::int32_t width = 0;
  std::int32_t height = 0;

  bool operator==(const Rect&) const = default;
};

/// In logical pixels.
struct Size {
  std::int32_t width = 0;
  std::int32_t height = 0;

  bool operator==(const Size&) const = default;
};

struct MonitorRect {
  Rect area;           ///< The whole monitor, not its work area.
  double scale = 1.0;  ///< Physical pixels to a logical one.
  Rect work_area;      ///< What bars and docks leave of it; empty when they leave all.
};

enum class WindowEvent {
  moved,             ///< By the user.
  resized,           ///< By the user.
  placed,            ///< The window manager has put it elsewhere than it was asked to.
  monitors_changed,  ///< Their number, places, sizes, or scale.
};

/// The program's one frameless window and the monitors it can lie on. For the UI thread only.
/// It starts hidden.
class Window : public Interface {
 public:
  [[nodiscard]] virtual std::vector<MonitorRect> monitors() const = 0;
  [[nodiscard]] virtual std::optional<MonitorRect> primary_monitor() const = 0;

  [[nodiscard]] virtual Rect bounds() const = 0;

  /// Sets size and position in one step. A hidden window appears there when it is next shown.
  virtual Result<> set_bounds(const Rect& bounds) = 0;

  /// With a minimum, the user can resize the window down to it; with none, not at all.
  virtual void set_resizable(std::optional<Size> minimum) = 0;
  virtual void set_always_on_top(bool on_top) = 0;

  [[nodiscard]] virtual bool is_visible() const = 0;
  [[nodiscard]] virtual bool is_minimized() const = 0;

  virtual void show() = 0;
  /// Shows the window, brings it back if it is minimized, and gives it the focus.
  virtual void present() = 0;
  /// Where a desktop would leave no way back to a withdrawn window, minimizes it instead.
  virtual void hide() = 0;
  virtual void minimize() = 0;
  virtual void toggle_maximized() = 0;

  /// Lets the window follow the pointer while its button stays down. Returns at once; unless it
  /// fails, `on_drop` is called when the button is up.
  virtual Result<> start_drag(std::function<void()> on_drop) = 0;

  /// Replaces the listener, which hears of every change of the bounds that was not asked for, and
  /// of every change of the monitors.
  virtual void set_listener(std::function<void(WindowEvent)> listener) = 0;
};

}  // namespace orvi
