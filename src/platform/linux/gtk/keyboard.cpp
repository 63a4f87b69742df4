#include "platform/linux/gtk/keyboard.h"

#include <fmt/core.h>
#include <gdk/gdk.h>

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "base/text.h"

namespace orvi {
namespace {

constexpr unsigned first_key_code = 8;
constexpr unsigned last_key_code = 255;
constexpr int layout_count = 4;
constexpr unsigned alt_graph_mask = GDK_MOD5_MASK;

/// The page names letters, digits and function keys by their place, so they are found by it.
std::optional<unsigned> code_by_place(std::string_view key) {
  constexpr std::array<std::pair<std::string_view, unsigned>, 4> rows{
      {{"1234567890", 10}, {"QWERTYUIOP", 24}, {"ASDFGHJKL", 38}, {"ZXCVBNM", 52}}};
  constexpr std::array<unsigned, 24> function_keys{67,  68,  69,  70,  71,  72,  73,  74,
                                                   75,  76,  95,  96,  191, 192, 193, 194,
                                                   195, 196, 197, 198, 199, 200, 201, 202};
  for (const auto& [row, first_code] : rows) {
    if (key.size() == 1 && contains(row, key)) {
      return first_code + static_cast<unsigned>(row.find(key));
    }
  }
  for (int number = 1; const unsigned code : function_keys) {
    if (key == fmt::format("F{}", number++)) return code;
  }
  return std::nullopt;
}

std::string name_of_symbol(guint symbol) {
  constexpr auto names = std::to_array<std::pair<guint, std::string_view>>({
      {GDK_KEY_space, "Space"},
      {GDK_KEY_Up, "Up"},
      {GDK_KEY_Down, "Down"},
      {GDK_KEY_Left, "Left"},
      {GDK_KEY_Right, "Right"},
      {GDK_KEY_Return, "Enter"},
      {GDK_KEY_KP_Enter, "Enter"},
      {GDK_KEY_Tab, "Tab"},
      {GDK_KEY_ISO_Left_Tab, "Tab"},
      {GDK_KEY_BackSpace, "Backspace"},
      {GDK_KEY_Delete, "Delete"},
      {GDK_KEY_Insert, "Insert"},
      {GDK_KEY_Home, "Home"},
      {GDK_KEY_End, "End"},
      {GDK_KEY_Page_Up, "PageUp"},
      {GDK_KEY_Page_Down, "PageDown"},
  });
  for (const auto& [named, name] : names) {
    if (named == symbol) return std::string(name);
  }
  std::array<char, 6> bytes{};
  const int length = g_unichar_to_utf8(gdk_keyval_to_unicode(symbol), bytes.data());
  return to_upper(std::string_view(bytes.data(), length));
}

/// The keys that give `key` in one layout, when held with those modifiers.
std::vector<unsigned> codes_typing(std::string_view key, unsigned modifiers, int layout) {
  GdkKeymap* keymap = gdk_keymap_get_for_display(gdk_display_get_default());
  std::vector<unsigned> codes;
  for (unsigned code = first_key_code; code <= last_key_code; ++code) {
    guint symbol = 0;
    gdk_keymap_translate_keyboard_state(keymap, code, static_cast<GdkModifierType>(modifiers),
                                        layout, &symbol, nullptr, nullptr, nullptr);
    if (name_of_symbol(symbol) == key) codes.push_back(code);
  }
  return codes;
}

}  // namespace

std::vector<KeyStroke> strokes_for(const KeyChord& chord) {
  const unsigned shift = chord.shift ? GDK_SHIFT_MASK : 0;
  const unsigned held =
      shift | (chord.control ? GDK_CONTROL_MASK : 0) | (chord.alt ? GDK_MOD1_MASK : 0);
  if (const auto code = code_by_place(chord.key)) return {{*code, held}};

  std::vector<KeyStroke> strokes;
  for (int layout = 0; layout < layout_count; ++layout) {
    // A chord does not say whether its character takes AltGr.
    for (const unsigned level : {0U, alt_graph_mask}) {
      for (const unsigned code : codes_typing(chord.key, shift | level, layout)) {
        strokes.push_back({code, held | level});
      }
      if (!strokes.empty()) return strokes;
    }
  }
  return strokes;
}

}  // namespace orvi
