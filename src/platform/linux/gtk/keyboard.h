#pragma once

#include <vector>

#include "platform/hot_key.h"

namespace orvi {

/// A key and the modifiers held with it, in the numbers of X11.
struct KeyStroke {
  unsigned code;
  unsigned modifiers;
};

/// The ways to press a chord on the present keyboard layout; none when it lacks the key.
[[nodiscard]] std::vector<KeyStroke> strokes_for(const KeyChord& chord);

}  // namespace orvi
