#pragma once

#include <mutex>
#include <utility>

namespace orvi {

/// A value that can only be reached with its own mutex held.
template <class T>
class Guarded {
 public:
  Guarded() = default;
  explicit Guarded(T value) : value_(std::move(value)) {}

  [[nodiscard]] T get() const {
    const std::scoped_lock lock(mutex_);
    return value_;
  }

  /// The old value is destroyed after the lock is released.
  void set(T value) {
    const std::scoped_lock lock(mutex_);
    std::swap(value_, value);
  }

  /// Runs `use` on the value under the lock and passes its result on.
  template <class Use>
  auto with(Use use) {
    const std::scoped_lock lock(mutex_);
    return use(value_);
  }

 private:
  mutable std::mutex mutex_;
  T value_{};
};

}  // namespace orvi
