#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "platform/window.h"

namespace orvi {

/// A window that only keeps its state, which a test may read and change.
class MemoryWindow final : public Window {
 public:
  std::vector<MonitorRect> monitors() const override { return screens; }
  std::optional<MonitorRect> primary_monitor() const override;
  Rect bounds() const override { return bounds_; }
  Result<> set_bounds(const Rect& bounds) override;
  void set_resizable(std::optional<Size> minimum) override { minimum_size = minimum; }
  void set_always_on_top(bool on_top) override { always_on_top = on_top; }
  bool is_visible() const override { return visible; }
  bool is_minimized() const override { return minimized; }
  void show() override { visible = true; }
  void present() override;
  void hide() override { visible = focused = false; }
  void minimize() override { minimized = true; }
  void toggle_maximized() override { maximized = !maximized; }
  Result<> start_drag(std::function<void()> on_drop) override;
  void set_listener(std::function<void(WindowEvent)> listener) override;

  /// The user moves or resizes the window.
  void move(const Rect& bounds);

  /// The user lets go of the button.
  void drop();

  /// The monitors become these.
  void change_monitors(std::vector<MonitorRect> monitors);

  std::vector<MonitorRect> screens{{.area = {0, 0, 1920, 1080}}};
  std::size_t primary_screen = 0;
  Result<> placing_outcome;  ///< What `set_bounds` answers.
  /// Where the window manager puts the window when asked for a place.
  std::function<Rect(const Rect& asked)> window_manager = [](const Rect& asked) { return asked; };
  bool button_down = false;  ///< Without it a drag ends at once.

  std::optional<Size> minimum_size;
  bool always_on_top = false;
  bool visible = false;
  bool focused = false;
  bool minimized = false;
  bool maximized = false;

 private:
  Rect bounds_{0, 0, 430, 860};
  std::function<void(WindowEvent)> listener_;
  std::function<void()> on_drop_;
};

}  // namespace orvi
