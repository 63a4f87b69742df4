/*
 * Reads a shortcut text by cutting modifier prefixes off its front and then checking that exactly
 * one known key is left.
 */
#include "shell/shortcut_text.h"

#include <array>

#include "base/text.h"

namespace orvi {
namespace {

constexpr int function_key_count = 24;

constexpr auto named_keys = std::to_array<std::string_view>(
    {"Space", "Up", "Down", "Left", "Right", "Enter", "Tab", "Backspace", "Delete", "Insert",
     "Home", "End", "PageUp", "PageDown"});

bool take_prefix(std::string_view& text, std::string_view prefix) {
  if (!text.starts_with(prefix)) return false;
  text.remove_prefix(prefix.size());
  return true;
}

// Compares whole names, so "F1" and "F24" match, but "F01" and "F25" do not.
bool is_function_key(std::string_view key) {
  for (int number = 1; number <= function_key_count; ++number) {
    if (key == fmt::format("F{}", number)) return true;
  }
  return false;
}

// Accepts a single character that upper-casing leaves alone: "K" and "5" pass, "k" and an empty
// text do not.
bool is_character_key(std::string_view key) {
  // Of the letters that have a key, only this one becomes two in upper case.
  if (key == to_upper("ß")) return true;
  return !key.empty() && take_chars(key, 1) == key && to_upper(key) == key;
}

}  // namespace

Result<KeyChord> parse_shortcut(std::string_view text) {
  std::string_view rest = trim(text);
  KeyChord chord;
  // Each prefix is tried once and in this order. "Alt+Control+K" leaves "Control+K" as the key,
  // which is then refused.
  chord.control = take_prefix(rest, "CommandOrControl+") || take_prefix(rest, "Control+");
  chord.alt = take_prefix(rest, "Alt+");
  chord.shift = take_prefix(rest, "Shift+");
  chord.key = rest;

  // Returns before the modifier check, so "F5" and "Shift+F5" pass while "Shift+K" fails.
  if (is_function_key(rest)) return chord;
  if (!is_one_of(rest, named_keys) && !is_character_key(rest)) {
    return fail("“{}” is not a key combination such as CommandOrControl+Alt+Shift+K", text);
  }
  if (!chord.control && !chord.alt) return fail("“{}” needs Ctrl or Alt, or one of F1–F24", text);
  return chord;
}

}  // namespace orvi
