#pragma once

#include <string_view>

#include "base/result.h"
#include "platform/hot_key.h"

namespace orvi {

/// Reads a text as the page's recorder makes it: any of "CommandOrControl" (or "Control"), "Alt"
/// and "Shift" in that order, then the key, joined by "+". Only a function key may go without one
/// of the first two, for any other would be lost to typing.
Result<KeyChord> parse_shortcut(std::string_view text);

}  // namespace orvi
