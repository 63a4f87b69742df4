#include "modules/lines.h"

#include "base/text.h"

namespace orvi {
namespace {

constexpr std::size_t tail_size = std::size_t{256} * 1024;

bool continues_character(char byte) {
  return (static_cast<unsigned char>(byte) & 0xC0U) == 0x80U;
}

}  // namespace

void LineReader::feed(std::string_view bytes) {
  while (!bytes.empty()) {
    const auto [part, rest] = split_once(bytes, "\n");
    const std::size_t room = line_limit - line_.size();
    line_ += part.substr(0, room);
    too_long_ = too_long_ || part.size() > room;
    if (rest) end_line();
    bytes = rest.value_or("");
  }
}

void LineReader::end_line() {
  if (line_.ends_with('\r')) line_.pop_back();
  if (too_long_ || !is_blank(line_)) on_line_({line_, too_long_});
  line_.clear();
  too_long_ = false;
}

void StreamTail::feed(std::string_view bytes) {
  kept_ += bytes;
  if (kept_.size() < 2 * tail_size) return;
  const auto cut = kept_.end() - tail_size;
  kept_.erase(kept_.begin(), std::find_if_not(cut, kept_.end(), continues_character));
}

std::string_view StreamTail::text() const {
  return is_valid_utf8(kept_) ? kept_ : std::string_view();
}

}  // namespace orvi
