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

  /// Puts a value that was written earlier in place without copying it. `keeper` owns the text,
  /// which must not change while it does; the text nests `levels` deep and was `readable` where it
  /// was written.
  void splice(std::string_view text, const Result<>& readable, std::size_t levels,
              std::shared_ptr<const void> keeper);

  [[nodiscard]] JsonForm form() const { return form_; }
  [[nodiscard]] std::size_t depth() const { return depth_; }
  /// The greatest depth reached so far.
  [[nodiscard]] std::size_t deepest() const { return deepest_; }

  /// Fails when reading would not give back what was written: it nests too deeply, or a text was
  /// not UTF-8 (and was written with replacement characters).
  [[nodiscard]] const Result<>& readable() const { return readable_; }

  /// The text in order, as views into this writer and into what was spliced.
  [[nodiscard]] std::vector<std::string_view> pieces() const;

  /// Calls `own(text)` for each run written here and `spliced(text, keeper)` for each splice, in
  /// the order of the text. The owner's address tells one spliced record from another.
  template <class Own, class Spliced>
  void for_each_piece(Own own, Spliced spliced) const {
    const std::string_view buffer = buffer_;
    std::size_t done = 0;
    for (const Splice& splice : splices_) {
      own(buffer.substr(done, splice.offset - done));
      spliced(splice.text, splice.keeper);
      done = splice.offset;
    }
    own(buffer.substr(done));
  }

  /// The text in one piece.
  [[nodiscard]] std::string text() const&;
  [[nodiscard]] std::string text() &&;

 private:
  struct Splice {
    std::size_t offset;
    std::string_view text;
    std::shared_ptr<const void> keeper;
  };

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
