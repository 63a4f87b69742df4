#pragma once

#include <functional>
#include <string>

#include "base/interface.h"
#include "base/result.h"

namespace orvi {

struct KeyChord {
  bool control = false;
  bool alt = false;
  bool shift = false;

  /// "A" to "Z" and "0" to "9" (the keys at those places of a US keyboard, whatever they type),
  /// "F1" to "F24", a name such as "Space", or the upper case of the character that a key types.
  std::string key;

  bool operator==(const KeyChord&) const = default;
};

/// One key combination that is heard whichever program has the focus. For the UI thread only.
class HotKey : public Interface {
 public:
  /// Call with none held. `on_press` runs once for each press, however long the keys stay down.
  virtual Result<> grab(const KeyChord& chord, std::function<void()> on_press) = 0;

  /// After a failure the combination is still held.
  virtual Result<> release() = 0;
};

}  // namespace orvi
