#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace orvi {

/// The longest line that is taken from a child.
inline constexpr std::size_t line_limit = std::size_t{8} * 1024 * 1024;

struct OutputLine {
  std::string_view text;  ///< Without its line end; any bytes.
  bool too_long = false;  ///< Then `text` is only its beginning.
};

/// Cuts a stream into lines in bounded memory, and passes on those that are not blank.
class LineReader {
 public:
  using OnLine = std::function<void(const OutputLine&)>;

  explicit LineReader(OnLine on_line) : on_line_(std::move(on_line)) {}

  void feed(std::string_view bytes);

  /// Ends the line under way. Call it at the end of the stream, whose last line may lack its end.
  void end_line();

 private:
  OnLine on_line_;
  std::string line_;
  bool too_long_ = false;
};

/// Keeps the end of a stream in bounded memory.
class StreamTail {
 public:
  void feed(std::string_view bytes);

  /// Empty when what was kept is not UTF-8.
  [[nodiscard]] std::string_view text() const;

 private:
  std::string kept_;
};

}  // namespace orvi
