/*
 * Converts a task to a JSON value and cuts a title to at most 300 characters.
 */
#include "model/task.h"

#include "base/text.h"
#include "json/write.h"

namespace orvi {

Json task_to_value(const Task& task) {
  return to_value(task);
}

std::string task_title(std::string_view text) {
  constexpr std::size_t title_limit = 300;
  return std::string(take_chars(text, title_limit));
}

}  // namespace orvi
