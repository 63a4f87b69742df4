/*
 * Builds a JSON tree in place, keeping a stack of pointers to the containers still open. They stay
 * valid because a container gains no element while one inside it is open.
 */
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "json/value.h"

namespace orvi {

/// Takes the same calls as TextWriter and builds a JSON value from them.
class ValueWriter {
 public:
  explicit ValueWriter(Json& root) : root_(root) {}

  void begin_object() { open_.push_back(&(slot() = Json::object())); }
  void end_object() { open_.pop_back(); }
  void begin_array() { open_.push_back(&(slot() = Json::array())); }
  void end_array() { open_.pop_back(); }
  void key(std::string_view name) { key_ = name; }
  void scalar(Json value) { slot() = std::move(value); }

 private:
  // Call it once for each value: in an array every call appends an element.
  Json& slot() {
    if (open_.empty()) return root_;
    Json& container = *open_.back();
    return container.is_array() ? container.emplace_back() : container[key_];
  }

  Json& root_;
  std::vector<Json*> open_;
  std::string key_;
};

}  // namespace orvi
