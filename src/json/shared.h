#pragma once

#include <cstddef>
#include <memory>
#include <mutex>
#include <string>
#include <utility>

#include "base/result.h"

namespace orvi {

/// An immutable record that any number of lists and threads share; copying one copies a pointer.
///
/// Since the record never changes, it keeps the pretty text it was first written as, and a later
/// save only points at that text.
template <class T>
class Shared {
 public:
  /// The record's pretty text as it stands `depth` levels down in a document.
  struct Written {
    std::size_t depth = 0;
    std::string text;
    Result<> readable;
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

  /// The kept text; `write` makes it on the first call only.
  template <class Write>
  const Written& written(Write write) const {
    std::call_once(cell_->once, [&] { cell_->written = write(); });
    return cell_->written;
  }

 private:
  struct Cell {
    explicit Cell(T value) : record(std::move(value)) {}

    // What a save reads of an unchanged record lies together, next to the reference count.
    std::once_flag once;
    Written written;
    const T record;
  };

  std::shared_ptr<Cell> cell_;
};

}  // namespace orvi
