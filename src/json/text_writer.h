#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/result.h"
#include "json/value.h"

namespace orvi {

enum class JsonForm {
  compact,  ///< No white space at all.
  pretty,   ///< One member or element a line, indented by two spaces a level.
};

/// Lays out JSON text token by token; json/write.h drives it from the member tables.
class TextWriter {
 public:
  /// `depth` is the number of arrays and objects that will stand around what is written.
  explicit TextWriter(JsonForm form, std::size_t depth = 0) : form_(form), depth_(depth) {}

  void begin_object() { open('{'); }
  void end_object() { close('}'); }
  void begin_array() { open('['); }
  void end_array() { close(']'); }
  void key(std::string_view name);

  void scalar(std::nullptr_t);
  void scalar(bool value);
  void scalar(std::int64_t value);
  void scalar(std::uint64_t value);
  void scalar(double value);
  void scalar(std::string_view text);

  /// Makes the text of a value from what owns it.
  using MakeText = std::string (*)(const void* keeper);

  /// A value put in place without copying it: its text, written earlier, or what makes it each
  /// time the text is gathered.
  struct Splice {
    std::size_t offset;
    std::string_view text;               ///< Empty when `make` makes it.
    std::shared_ptr<const void> keeper;  ///< Owns the value, and the text while it must not change.
    MakeText make = nullptr;

    void append_to(std::string& out) const {
      if (make) {
        out += make(keeper.get());
      } else {
        out += text;
      }
    }
  };

  /// Puts a value in place without copying it: its `text`, or empty text and `make`. The value
  /// nests `levels` deep and is `readable` as in readable().
  void splice(std::string_view text, const Result<>& readable, std::size_t levels,
              std::shared_ptr<const void> keeper, MakeText make = nullptr);

  [[nodiscard]] JsonForm form() const { return form_; }
  [[nodiscard]] std::size_t depth() const { return depth_; }
  /// The greatest depth reached so far.
  [[nodiscard]] std::size_t deepest() const { return deepest_; }

  /// Fails when reading would not give back what was written: it nests too deeply, or a text was
  /// not UTF-8 (and was written with replacement characters).
  [[nodiscard]] const Result<>& readable() const { return readable_; }

  /// The text in order, as views into this writer and into what was spliced. Only for a writer
  /// whose splices all have their text, as the pretty form's do: for any other it ends the
  /// process.
  [[nodiscard]] std::vector<std::string_view> pieces() const;

  /// Calls `own(text)` for each run written here and `spliced(splice)` for each splice, in the
  /// order of the text. The keeper's address tells one spliced value from another.
  template <class Own, class Spliced>
  void for_each_piece(Own own, Spliced spliced) const {
    const std::string_view buffer = buffer_;
    std::size_t done = 0;
    for (const Splice& splice : splices_) {
      own(buffer.substr(done, splice.offset - done));
      spliced(splice);
      done = splice.offset;
    }
    own(buffer.substr(done));
  }

  /// The text in one piece.
  [[nodiscard]] std::string text() const&;
  [[nodiscard]] std::string text() &&;

 private:
  /// Where the next token stands, which decides what must come before it.
  enum class Place { value_due, first_item, further_item };

  void open(char bracket);
  void note_depth(std::size_t depth);
  void close(char bracket);
  void separate();
  void break_line();
  void quote(std::string_view text);

  JsonForm form_;
  std::size_t depth_;
  std::size_t deepest_ = depth_;
  Place place_ = Place::value_due;
  std::string buffer_;
  std::vector<Splice> splices_;
  Result<> readable_;
};

/// The same JSON text with every character beyond ASCII written as a \u escape.
[[nodiscard]] std::string to_ascii_json(std::string text);

}  // namespace orvi
