#pragma once

#include <gtk/gtk.h>

#include "base/interface.h"
#include "platform/linux/gtk/glib.h"

namespace orvi {

/// Lets the outermost pixels of a frameless window's content resize it, whenever it is resizable.
class ResizeBorder : public Interface {
 public:
  ResizeBorder(GtkWindow* window, GtkWidget* content);

 private:
  struct Grip;

  [[nodiscard]] const Grip* grip_at(double x, double y) const;
  bool on_press(const GdkEventButton& press);
  bool on_motion(const GdkEventMotion& motion);

  GtkWindow* window_;
  GtkWidget* content_;
  const Grip* hovered_ = nullptr;
  Owned<GdkCursor> content_cursor_;  ///< What to put back when the pointer leaves the border.
};

}  // namespace orvi
