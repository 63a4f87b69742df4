/*
 * Resolves dotted paths and fills placeholders, in single texts and throughout JSON values.
 * `render_value` goes down to the texts, and both it and `render_template` find what a placeholder
 * names through `lookup_path`. That takes the first piece from the scope and the others from the
 * value reached so far. Lookups give pointers into existing JSON, so the scope and the values
 * behind it must outlive them; rendering gives copies.
 */
#include "engine/templates.h"

#include <charconv>

#include "base/text.h"
#include "json/write.h"

namespace orvi {
namespace {

constexpr std::string_view opening = "{{";
constexpr std::string_view closing = "}}";

// Trims before and after peeling, so " {{ a.b }} " gives "a.b". A bare path passes through
// unchanged.
std::string_view without_braces(std::string_view path) {
  path = trim(path);
  while (path.starts_with(opening)) path.remove_prefix(opening.size());
  while (path.ends_with(closing)) path.remove_suffix(closing.size());
  return trim(path);
}

const Json* element_at(const Json& array, std::string_view digits) {
  // `from_chars` takes no plus sign, so one is dropped first: "+1" means element 1.
  if (digits.starts_with('+')) digits.remove_prefix(1);
  std::size_t index = 0;
  const auto [end, error] = std::from_chars(digits.begin(), digits.end(), index);
  // The whole piece must be a number within the list. For a list of two, "1" is found, while "2",
  // "1x", "-1" and an empty piece are not.
  if (error != std::errc{} || end != digits.end() || index >= array.size()) return nullptr;
  return &array[index];
}

const Json* step_into(const Json& value, std::string_view segment) {
  return value.is_array() ? element_at(value, segment) : find_member(value, segment);
}

std::string text_at(const TemplateScope& context, std::string_view path) {
  const Json* value = lookup_path(context, path);
  return value ? value_to_text(*value) : "";
}

// A lone placeholder keeps the type of what it names: "{{n}}" with n = 5 gives the number 5, but
// "n is {{n}}" gives a text. A missing path gives null.
Json render_text_value(const TemplateScope& context, const std::string& text) {
  const std::optional path = single_placeholder_path(text);
  if (!path) return render_template(context, text);
  const Json* named = lookup_path(context, *path);
  return named ? *named : Json();
}

}  // namespace

const Json* TemplateScope::first(std::string_view piece) const {
  // Members held apart come first, so they hide members of the same name in the root; `whole` lets
  // them win too.
  for (const auto& [name, value] : apart_) {
    if (name == piece) return value;
  }
  return step_into(root(), piece);
}

const Json& TemplateScope::whole() const {
  if (apart_.empty()) return root();
  if (!whole_) {
    whole_ = root();
    for (const auto& [name, member] : apart_) (*whole_)[name] = *member;
  }
  return *whole_;
}

const Json* lookup_path(const TemplateScope& context, std::string_view path) {
  path = without_braces(path);
  if (path.empty()) return nullptr;
  const Json* value = nullptr;
  for (const std::string_view segment : split(path, '.')) {
    // Empty pieces are skipped, so "a..b" reads as "a.b". A path of full stops alone leaves
    // `value` null and ends at the whole scope.
    if (segment.empty()) continue;
    value = value ? step_into(*value, segment) : context.first(segment);
    if (!value) return nullptr;
  }
  return value ? value : &context.whole();
}

std::optional<std::string_view> single_placeholder_path(std::string_view text) {
  text = trim(text);
  if (!text.starts_with(opening) || !text.ends_with(closing)) return std::nullopt;
  text.remove_prefix(opening.size());
  text.remove_suffix(closing.size());
  // "{{a}} and {{b}}" also begins and ends with braces; the braces inside tell it from a single
  // placeholder.
  if (contains(text, opening) || contains(text, closing)) return std::nullopt;
  return trim(text);
}

std::string value_to_text(const Json& value) {
  if (value.is_null()) return "";
  return value.is_string() ? value.get<std::string>() : to_compact(value);
}

std::string render_template(const TemplateScope& context, std::string_view text) {
  if (const std::optional path = single_placeholder_path(text)) return text_at(context, *path);
  std::string rendered;
  while (true) {
    const auto [literal, after_opening] = split_once(text, opening);
    const auto [path, after_closing] = split_once(after_opening.value_or(""), closing);
    // Without a closing pair, `text` still begins at the literal, so the rest is kept as written:
    // "a {{b" stays "a {{b".
    if (!after_closing) return rendered.append(text);
    rendered.append(literal).append(text_at(context, path));
    text = *after_closing;
  }
}

Json render_value(const TemplateScope& context, const Json& value) {
  if (value.is_string()) return render_text_value(context, value.get_ref<const std::string&>());
  if (!value.is_structured()) return value;
  // The copy keeps the shape and the keys; only the values inside are rendered, and keys are not
  // treated as templates.
  Json rendered = value;
  for (Json& item : rendered) item = render_value(context, item);
  return rendered;
}

}  // namespace orvi
