#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "base/interface.h"
#include "base/result.h"
#include "platform/files.h"
#include "platform/hot_key.h"
#include "platform/timer.h"
#include "platform/window.h"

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

  // Only the UI thread may call these.

  virtual Window& window() = 0;
  virtual HotKey& hot_key() = 0;

  [[nodiscard]] virtual std::unique_ptr<Timer> start_timer(std::chrono::milliseconds delay,
                                                           std::function<void()> job) = 0;

  /// Shows the program's icon in the notification area, if there is one, with a menu of one item.
  virtual void show_tray_icon(const std::string& item_label, std::function<void()> on_chosen) = 0;

  /// Returns at once. `on_closed` gets the folder, or nothing when the user chose none.
  virtual void pick_folder(std::function<void(std::optional<Path>)> on_closed) = 0;

  /// Ends the process with code 0, without waiting for any thread.
  virtual void exit() = 0;
};

}  // namespace orvi
