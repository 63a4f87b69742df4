#pragma once

#include <gtk/gtk.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/application_context.h"
#include "platform/linux/gtk/glib.h"
#include "platform/linux/gtk/resize_border.h"
#include "platform/linux/gtk/window_drag.h"
#include "platform/timer.h"
#include "platform/window.h"

namespace orvi {

/// What `hide` does to a window.
enum class Hiding { withdraws, minimizes };

/// A transparent GTK window that goes exactly where it is told.
class FramelessWindow final : public Window {
 public:
  /// `on_close` is called when the user closes the window by the window manager's means.
  FramelessWindow(const ApplicationContext& context, Hiding hiding, std::function<void()> on_close);

  /// Call once. The content fills the window and is what the user drags and resizes it by.
  void set_content(GtkWidget* content);

  [[nodiscard]] GtkWindow* handle() const { return GTK_WINDOW(widget_.get()); }

  [[nodiscard]] std::vector<MonitorRect> monitors() const override;
  [[nodiscard]] std::optional<MonitorRect> primary_monitor() const override;
  [[nodiscard]] Rect bounds() const override { return bounds_; }
  Result<> set_bounds(const Rect& bounds) override;
  void set_resizable(std::optional<Size> minimum) override;
  void set_always_on_top(bool on_top) override;
  [[nodiscard]] bool is_visible() const override;
  [[nodiscard]] bool is_minimized() const override;
  void show() override;
  void present() override;
  void hide() override;
  void minimize() override;
  void toggle_maximized() override;
  Result<> start_drag(std::function<void()> on_drop) override;
  void set_listener(std::function<void(WindowEvent)> listener) override;

 private:
  [[nodiscard]] GdkWindow* surface() const { return gtk_widget_get_window(widget_.get()); }

  void follow_monitors();
  [[nodiscard]] bool is_maximized() const;
  void apply_bounds();
  void apply_size_limits();
  void on_configured(const Rect& bounds);
  void on_answered();
  void on_dropped();
  void tell(WindowEvent event) const;

  Owned<GtkWidget, gtk_widget_destroy> widget_;
  std::optional<WindowDrag> drag_;
  std::optional<ResizeBorder> border_;
  const Hiding hiding_;
  std::optional<Size> minimum_;
  bool on_top_ = false;
  Rect wanted_;                    ///< As last asked for, or as the user has made it since.
  Rect bounds_;                    ///< As last asked for or reported, whichever came later.
  Rect reported_;                  ///< As last reported by the window manager.
  bool insisted_ = false;          ///< Whether `wanted_` has been asked for once more.
  bool shown_again_ = false;       ///< Whether the window has been shown anew for `wanted_`.
  std::unique_ptr<Timer> answer_;  ///< Until the window manager's answer has settled.
  std::function<void(WindowEvent)> listener_;
};

}  // namespace orvi
