#pragma once

#include <memory>
#include <utility>

namespace orvi {

/// An optional, immutable record held on the heap: for members that are large and rarely there,
/// and for records that contain each other. It is read and written like std::optional.
template <class T>
class Boxed {
 public:
  Boxed() = default;
  Boxed(T record) : record_(std::make_shared<const T>(std::move(record))) {}

  explicit operator bool() const { return record_ != nullptr; }
  const T& operator*() const { return *record_; }
  const T* operator->() const { return record_.get(); }

 private:
  std::shared_ptr<const T> record_;
};

}  // namespace orvi
