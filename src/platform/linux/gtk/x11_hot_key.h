/*
 * Declares the X11 form of `HotKey`, which takes a key chord and a callback for its press, and
 * keeps the strokes, the callback and an up-or-down state between events.
 */
#pragma once

#include <gdk/gdk.h>

#include <functional>
#include <memory>
#include <vector>

#include "platform/hot_key.h"
#include "platform/linux/gtk/keyboard.h"
#include "platform/timer.h"

namespace orvi {

/// A passive key grab on the root window.
class X11HotKey final : public HotKey {
 public:
  X11HotKey();
  ~X11HotKey() override;

  Result<> grab(const KeyChord& chord, std::function<void()> on_press) override;
  Result<> release() override;

 private:
  // Static because GDK calls a filter through a plain function pointer and hands back the data
  // registered with it.
  static GdkFilterReturn filter(GdkXEvent* native, GdkEvent* event, gpointer self);
  bool on_key(unsigned code, bool is_down);
  void watch_release(unsigned code);

  std::vector<KeyStroke> grabbed_;
  std::function<void()> on_press_;
  bool is_down_ = false;
  std::unique_ptr<Timer> release_watch_;
};

}  // namespace orvi
