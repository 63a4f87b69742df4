#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>

#include "base/result.h"

namespace orvi {

/// Where a connection's thread meets the thread that uses the connection. For this folder only.
class Mailbox {
 public:
  /// `resume` is called, on the user's thread, when the user asks for more after taking every
  /// message that was delivered.
  Mailbox(std::size_t capacity_in_bytes, std::function<void()> resume);

  // The connection's side.

  /// The handshake, or the sending of a message, has succeeded.
  void complete_operation();

  /// Always takes the message, and then waits for `resume`. False: the mailbox is full, so nothing
  /// more may be delivered before that.
  [[nodiscard]] bool deliver(std::string message);

  /// The first reason stays. Messages that were delivered can still be taken.
  void end(std::string reason);

  // The user's side.

  /// Waits for one `complete_operation`, or for the end.
  Result<> await_operation();

  /// See WebSocket::receive.
  Result<std::optional<std::string>> take(std::chrono::steady_clock::time_point deadline);

  /// Ends, and drops the messages not yet taken. May be called from any thread.
  void abandon();

 private:
  [[nodiscard]] bool is_full() const { return bytes_ >= capacity_; }

  const std::size_t capacity_;
  const std::function<void()> resume_;

  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<std::string> messages_;
  std::size_t bytes_ = 0;
  bool is_operation_complete_ = false;
  bool awaits_resume_ = false;
  std::optional<std::string> end_reason_;
};

}  // namespace orvi
