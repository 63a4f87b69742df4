#pragma once

#include <string>

#include "base/ids.h"
#include "json/value.h"
#include "model/app_data.h"

namespace orvi {

/// The record that an editor's input addresses by its "id". When there is none, `fresh` is
/// appended under that id, or under a new one when the input has none.
template <class T>
Shared<T>& find_or_add(SharedList<T>& list, const Json& input, T fresh) {
  const std::string id = text_member(input, "id").value_or("");
  if (auto* found = find_by_id(list, id)) return *found;
  fresh.id = id.empty() ? new_uuid_text() : id;
  return list.emplace_back(std::move(fresh));
}

}  // namespace orvi
