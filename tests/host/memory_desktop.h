#pragma once

#include <functional>
#include <future>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/guarded.h"
#include "base/serial_queue.h"
#include "host/memory_hot_key.h"
#include "host/memory_timers.h"
#include "host/memory_window.h"
#include "platform/desktop.h"

namespace orvi {

/// A desktop that needs no display: a real UI thread, and services that only take notes.
class MemoryDesktop final : public Desktop {
 public:
  using EventListener = std::function<void(std::string_view event, const std::string& payload)>;

  /// `listener` is called on whichever thread emits.
  explicit MemoryDesktop(EventListener listener) : listener_(std::move(listener)) {}

  void post(std::function<void()> job) override { ui_thread_.post(std::move(job)); }
  void emit(std::string_view event, std::string payload) override { listener_(event, payload); }
  Result<> set_clipboard_text(const std::string& text) override;
  Result<> open_url(const std::string& url) override;
  Result<> open_path(const std::string& path) override;
  MemoryWindow& window() override { return window_; }
  MemoryHotKey& hot_key() override { return hot_key_; }
  std::unique_ptr<Timer> start_timer(std::chrono::milliseconds delay,
                                     std::function<void()> job) override;
  void show_tray_icon(const std::string& item_label, std::function<void()> on_chosen) override;
  void pick_folder(std::function<void(std::optional<Path>)> on_closed) override;
  void exit() override { on_exit(); }

  /// Runs `job` on the UI thread, after everything posted so far, and waits for its result.
  template <class Job>
  auto on_ui_thread(Job job) {
    const auto task = std::make_shared<std::packaged_task<decltype(job())()>>(std::move(job));
    post([task] { (*task)(); });
    return task->get_future().get();
  }

  Guarded<std::string> clipboard;
  Guarded<std::vector<std::string>> opened;  ///< Every link and path, in order.
  Guarded<Result<>> service_outcome;         ///< What the clipboard and the handlers answer.

  // These belong to the UI thread, like the window and the hot key.
  MemoryTimers timers;
  std::map<std::string, std::function<void()>> tray_menu;
  std::optional<Path> folder_to_pick;
  std::function<void()> on_exit = [] {};

 private:
  EventListener listener_;
  MemoryWindow window_;
  MemoryHotKey hot_key_;
  SerialQueue ui_thread_;
};

}  // namespace orvi
