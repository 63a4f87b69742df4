/*
 * Watches the presses and pointer motion of a window's content and handles those near its edges.
 * Both handlers ask grip_at which edge or corner lies under the pointer. A press there starts a
 * resize by the window manager, and motion swaps the cursor and later puts the content's own back.
 * Events away from the border go on to the content.
 */
#include "platform/linux/gtk/resize_border.h"

#include <algorithm>
#include <array>

#include "platform/linux/gtk/screen.h"

namespace orvi {
namespace {

// In logical pixels. A corner reaches further, because the page rounds it off.
constexpr int border_width = 5;
constexpr int corner_width = 12;

/// -1 within `reach` of the start, 1 within `reach` of the end, and 0 between.
int side_of(double position, int length, int reach) {
  // With a length of 800 and a reach of 5 units, positions below 5 give -1, those from 795 on give
  // 1, and the rest 0.
  const int units = logical_to_units(reach);
  if (position < units) return -1;
  return position >= length - units ? 1 : 0;
}

}  // namespace

// `column` and `row` are the results of side_of, across and down, for which this grip applies.
struct ResizeBorder::Grip {
  int column;
  int row;
  GdkWindowEdge edge;
  const char* cursor;
};

ResizeBorder::ResizeBorder(GtkWindow* window, GtkWidget* content)
    : window_(window), content_(content) {
  on_signal(content, "button-press-event",
            [this](GtkWidget*, GdkEventButton* press) { return on_press(*press); });
  on_signal(content, "motion-notify-event",
            [this](GtkWidget*, GdkEventMotion* motion) { return on_motion(*motion); });
}

// Corners stand first because the first match wins. At a zoom of 1 the point (3, 8) lies within 12
// of both sides and is the north-west corner; tested first, the west edge would take it, as 8 is
// beyond its reach of 5. The table is static, so hovered_ may keep a pointer into it.
const ResizeBorder::Grip* ResizeBorder::grip_at(double x, double y) const {
  static constexpr std::array<Grip, 8> grips{{
      {-1, -1, GDK_WINDOW_EDGE_NORTH_WEST, "nw-resize"},
      {1, -1, GDK_WINDOW_EDGE_NORTH_EAST, "ne-resize"},
      {-1, 1, GDK_WINDOW_EDGE_SOUTH_WEST, "sw-resize"},
      {1, 1, GDK_WINDOW_EDGE_SOUTH_EAST, "se-resize"},
      {0, -1, GDK_WINDOW_EDGE_NORTH, "n-resize"},
      {0, 1, GDK_WINDOW_EDGE_SOUTH, "s-resize"},
      {-1, 0, GDK_WINDOW_EDGE_WEST, "w-resize"},
      {1, 0, GDK_WINDOW_EDGE_EAST, "e-resize"},
  }};
  if (!gtk_window_get_resizable(window_) || gtk_window_is_maximized(window_)) return nullptr;

  const auto* found = std::ranges::find_if(grips, [&](const Grip& grip) {
    const int reach = grip.column != 0 && grip.row != 0 ? corner_width : border_width;
    return side_of(x, gtk_widget_get_allocated_width(content_), reach) == grip.column &&
           side_of(y, gtk_widget_get_allocated_height(content_), reach) == grip.row;
  });
  return found == grips.end() ? nullptr : found;
}

bool ResizeBorder::on_press(const GdkEventButton& press) {
  const Grip* grip = grip_at(press.x, press.y);
  if (!grip || press.button != GDK_BUTTON_PRIMARY) return false;
  // GDK reports a double click as a further event of another type. It is kept from the content
  // too, but starts no second resize.
  if (press.type == GDK_BUTTON_PRESS) {
    gtk_window_begin_resize_drag(window_, grip->edge, GDK_BUTTON_PRIMARY,
                                 static_cast<int>(press.x_root), static_cast<int>(press.y_root),
                                 press.time);
  }
  return true;
}

bool ResizeBorder::on_motion(const GdkEventMotion& motion) {
  // With the primary button held there is no grip, so a drag that began in the content still
  // reaches it at the border.
  const bool is_dragging = (motion.state & GDK_BUTTON1_MASK) != 0;
  const Grip* grip = is_dragging ? nullptr : grip_at(motion.x, motion.y);
  GdkWindow* surface = gtk_widget_get_window(content_);

  // Saved only on entering the border. Between two grips the current cursor is a resize arrow,
  // which would then be put back in place of the content's. Null means that the surface inherits
  // its parent's cursor.
  if (grip && !hovered_) {
    GdkCursor* shown = gdk_window_get_cursor(surface);
    content_cursor_ = shown ? retain(shown) : nullptr;
  }
  if (grip) {
    const Owned<GdkCursor> arrow(
        gdk_cursor_new_from_name(gdk_window_get_display(surface), grip->cursor));
    gdk_window_set_cursor(surface, arrow.get());
  } else if (hovered_) {
    gdk_window_set_cursor(surface, content_cursor_.get());
  }
  hovered_ = grip;
  return grip != nullptr;
}

}  // namespace orvi
