/*
 * Replays an in-memory JSON value as the tokens that builders consume, and supplies two builders
 * that take any value, one storing it in a Json and one dropping it. The walk is depth first: an
 * item's first token goes to next(), and if a builder comes back, it gets the item's content and
 * is closed before the next sibling starts.
 */
#include "json/builder.h"

namespace orvi::json {
namespace {

class JsonBuilder final : public Builder {
 public:
  explicit JsonBuilder(Json& container) : container_(container) {}

  Begun next(const std::string& key, Json&& token) override {
    // Appending may move earlier elements, but their builders are done by then and hold no
    // reference into the array.
    Json& slot = container_.is_array() ? container_.emplace_back() : container_[key];
    return begin_json(slot, std::move(token));
  }

 private:
  Json& container_;
};

class Skipper final : public Builder {
 public:
  Begun next(const std::string& /*key*/, Json&& token) override { return begin_skipping(token); }
};

std::string_view kind_of(const Json& token) {
  // Floats count as numbers too, so they must be picked out before the integers.
  if (token.is_number_float()) return "floating point";
  if (token.is_number()) return "integer";
  if (token.is_array()) return "sequence";
  if (token.is_object()) return "map";
  return token.type_name();
}

Json first_token(const Json& value) {
  // An empty container of the same type stands for the opening bracket and spares a copy of the
  // subtree.
  return value.is_structured() ? Json(value.type()) : value;
}

/// Streams the content of `value` into the builder that its first token opened.
Result<> stream_content(const Json& value, const Begun& begun) {
  if (!begun) return fail(begun.error());
  if (!*begun) return {};
  Builder& builder = **begun;
  const std::string no_key;
  for (auto item = value.begin(); item != value.end(); ++item) {
    const std::string& key = value.is_object() ? item.key() : no_key;
    if (auto read = stream_content(*item, builder.next(key, first_token(*item))); !read) {
      return read;
    }
  }
  return builder.close();
}

}  // namespace

Result<> stream_value(const Json& value, const Begin& begin) {
  return stream_content(value, begin(first_token(value)));
}

Begun begin_json(Json& target, Json&& token) {
  target = std::move(token);
  if (!target.is_structured()) return nullptr;
  return std::make_unique<JsonBuilder>(target);
}

Begun begin_skipping(const Json& token) {
  if (!token.is_structured()) return nullptr;
  return std::make_unique<Skipper>();
}

Failure invalid_type(const Json& token, std::string_view expected) {
  // Only the kind is named: the value itself might be a secret.
  return fail("invalid type: {}, expected {}", kind_of(token), expected);
}

}  // namespace orvi::json
