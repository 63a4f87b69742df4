#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "base/interface.h"
#include "base/result.h"

namespace orvi {

/// The user's desktop: the UI thread, the page, and the services around them.
class Desktop : public Interface {
 public:
  // Any thread may call these, but not from inside a change of the store.

  /// Queues a job for the UI thread; jobs run in the order they were posted.
  virtual void post(std::function<void()> job) = 0;

  /// Sends an event to the page without waiting for it. The payload is JSON text.
  virtual void emit(std::string_view event, std::string payload) = 0;

  virtual Result<> set_clipboard_text(const std::string& text) = 0;

  /// Hand a link, or a file or folder, to the user's default program for it.
  virtual Result<> open_url(const std::string& url) = 0;
  virtual Result<> open_path(const std::string& path) = 0;
};

}  // namespace orvi
