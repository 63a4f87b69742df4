/*
 * Passes messages, completed operations and the end from one thread to another, under one mutex
 * and one condition variable. Since each change wakes a single waiter, only one thread may wait at
 * a time. `bytes_` follows the queue until the end, after which it no longer matters.
 */
#include "net/mailbox.h"

#include <utility>

namespace orvi {
namespace {

// Even an empty message takes room.
std::size_t room_for(const std::string& message) {
  return sizeof(std::string) + message.size();
}

}  // namespace

Mailbox::Mailbox(std::size_t capacity_in_bytes, std::function<void()> resume)
    : capacity_(capacity_in_bytes), resume_(std::move(resume)) {}

void Mailbox::complete_operation() {
  const std::scoped_lock lock(mutex_);
  is_operation_complete_ = true;
  changed_.notify_one();
}

bool Mailbox::deliver(std::string message) {
  const std::scoped_lock lock(mutex_);
  // Dropped after the end; true keeps the caller from waiting for a `resume`.
  if (end_reason_) return true;
  bytes_ += room_for(message);
  messages_.push_back(std::move(message));
  awaits_resume_ = true;
  changed_.notify_one();
  return !is_full();
}

void Mailbox::end(std::string reason) {
  const std::scoped_lock lock(mutex_);
  if (!end_reason_) end_reason_ = std::move(reason);
  changed_.notify_one();
}

Result<> Mailbox::await_operation() {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [&] { return is_operation_complete_ || end_reason_; });
  // A success that came before the end still counts, and is used up here.
  if (std::exchange(is_operation_complete_, false)) return {};
  return fail(*end_reason_);
}

Result<std::optional<std::string>> Mailbox::take(std::chrono::steady_clock::time_point deadline) {
  std::unique_lock lock(mutex_);
  // Called with the mutex held, so `resume_` must not call back into the mailbox.
  if (messages_.empty() && std::exchange(awaits_resume_, false)) resume_();
  if (!changed_.wait_until(lock, deadline, [&] { return !messages_.empty() || end_reason_; })) {
    return std::nullopt;
  }
  if (messages_.empty()) return fail(*end_reason_);

  std::string message = std::move(messages_.front());
  messages_.pop_front();
  bytes_ -= room_for(message);
  return message;
}

void Mailbox::abandon() {
  // `end` locks the mutex itself, so it must come before the lock here.
  end("Stopped");
  const std::scoped_lock lock(mutex_);
  messages_.clear();
}

}  // namespace orvi
