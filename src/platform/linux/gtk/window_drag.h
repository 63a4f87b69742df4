#pragma once

#include <gtk/gtk.h>

#include <functional>
#include <memory>

#include "base/interface.h"
#include "base/result.h"
#include "platform/linux/gtk/glib.h"
#include "platform/timer.h"

namespace orvi {

/// Turns the latest press on a window's content into a move by the window manager.
class WindowDrag : public Interface {
 public:
  WindowDrag(GtkWindow* window, GtkWidget* content);

  /// See Window::start_drag.
  Result<> start(std::function<void()> on_drop);

 private:
  using OwnedEvent = Owned<GdkEvent, gdk_event_free>;

  [[nodiscard]] bool is_button_down() const;
  void wait_for_drop();
  void finish();

  GtkWindow* window_;
  GtkWidget* content_;
  OwnedEvent press_;
  std::function<void()> on_drop_;
  std::unique_ptr<Timer> next_look_;
};

}  // namespace orvi
