/*
 * Stands in memory for a global hot key, with outcomes a test can replace. A grab or release
 * changes the state when its outcome succeeds, and press runs the callback while a chord is held.
 */
#pragma once

#include <functional>
#include <optional>

#include "platform/hot_key.h"

namespace orvi {

class MemoryHotKey final : public HotKey {
 public:
  Result<> grab(const KeyChord& chord, std::function<void()> on_press) override {
    return grab_outcome(chord).map([&] {
      held = chord;
      on_press_ = std::move(on_press);
    });
  }

  Result<> release() override {
    // The callback stays stored; the empty chord is what silences press.
    return release_outcome().map([&] { held.reset(); });
  }

  /// The user presses the combination that is held, if any.
  void press() {
    if (held) on_press_();
  }

  std::optional<KeyChord> held;
  std::function<Result<>(const KeyChord&)> grab_outcome = [](auto&) { return Result<>(); };
  std::function<Result<>()> release_outcome = [] { return Result<>(); };

 private:
  std::function<void()> on_press_;
};

}  // namespace orvi
