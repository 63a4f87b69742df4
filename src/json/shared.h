#pragma once

#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <utility>

#include "base/result.h"
#include "json/text_writer.h"

namespace orvi {

/// An immutable record that any number of lists and threads share; copying one copies a pointer.
///
/// Since the record never changes, it keeps what it was first written as in each form: its pretty
/// text, which a later save only points at, and how deeply it nests and whether it reads back.
template <class T>
class Shared {
 public:
  /// The record in one form, as it stands `depth` levels down in a document.
  struct Written {
    std::size_t depth = 0;
    std::string text;  ///< Only of the pretty form: a compact one is made where it is gathered.
    Result<> readable;
    /// How deeply the text nests arrays and objects.
    std::size_t levels = 0;
  };

  Shared() : Shared(T{}) {}
  Shared(T record) : cell_(std::make_shared<Cell>(std::move(record))) {}

  const T& operator*() const { return cell_->record; }
  const T* operator->() const { return &cell_->record; }

  /// Points this handle at a changed copy. Other holders keep the record they had.
  template <class Edit>
  void edit(Edit change) {
    T copy = cell_->record;
    change(copy);
    *this = std::move(copy);
  }

  /// Owns the record and its kept texts; the same for every handle to this record.
  [[nodiscard]] std::shared_ptr<const void> keeper() const { return cell_; }

  /// The record that a keeper of this type owns.
  static const T& record_of(const void* keeper) { return static_cast<const Cell*>(keeper)->record; }

  /// What is kept of the form; `write` makes it on the first call for that form only.
  template <class Write>
  const Written& written(JsonForm form, Write write) const {
    Kept& kept = form == JsonForm::pretty ? cell_->pretty : cell_->compact;
    std::call_once(kept.once, [&] { kept.written = write(); });
    return kept.written;
  }

 private:
  struct Kept {
    std::once_flag once;
    Written written;
  };

  struct Cell {
    explicit Cell(T value) : record(std::move(value)) {}

    // What a save reads of an unchanged record lies together, next to the reference count.
    Kept pretty;
    Kept compact;
    const T record;
  };

  std::shared_ptr<Cell> cell_;
};

}  // namespace orvi
