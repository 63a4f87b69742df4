#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "json/value.h"

// The template language: "{{a.dotted.path}}" names a value inside a JSON context. Nothing here
// fails; a path that leads nowhere is simply missing.

namespace orvi {

/// Where the paths begin: one JSON value, or an object some of whose members are held apart, so
/// that large values are read where they are instead of being copied in.
class TemplateScope {
 public:
  /// Not explicit: any value is a scope of its own.
  TemplateScope(const Json& root) : root_(&root) {}

  /// Braces would make a list here where a caller meant an object: say `Json::object`.
  TemplateScope(Json::initializer_list_t members) = delete;

  /// `apart` names members beside those of `root`. What they point to must outlive the scope.
  TemplateScope(Json root, std::vector<std::pair<std::string, const Json*>> apart)
      : owned_(std::move(root)), apart_(std::move(apart)) {}

  /// The member that a path's first piece names, or the element of a list, or null.
  [[nodiscard]] const Json* first(std::string_view piece) const;

  [[nodiscard]] const Json& root() const { return owned_ ? *owned_ : *root_; }

  /// All of it as one value, as a path of only full stops names it. What was held apart is
  /// copied in on the first call, and the copy lives as long as the scope.
  [[nodiscard]] const Json& whole() const;

 private:
  const Json* root_ = nullptr;
  std::optional<Json> owned_;
  std::vector<std::pair<std::string, const Json*>> apart_;
  mutable std::optional<Json> whole_;  ///< Filled by `whole`; a scope is read by one thread.
};

/// The value that a path names, or null. Braces around the path are allowed.
[[nodiscard]] const Json* lookup_path(const TemplateScope& context, std::string_view path);

/// The path inside a text that is one placeholder and nothing else.
[[nodiscard]] std::optional<std::string_view> single_placeholder_path(std::string_view text);

/// How a value reads inside a text: null is empty, a text is itself, the rest is compact JSON.
[[nodiscard]] std::string value_to_text(const Json& value);

/// Fills in every placeholder. What was filled in is never scanned again.
[[nodiscard]] std::string render_template(const TemplateScope& context, std::string_view text);

/// Renders every text inside a value. A text that is a single placeholder becomes the value it
/// names, with that value's own type.
[[nodiscard]] Json render_value(const TemplateScope& context, const Json& value);

}  // namespace orvi
