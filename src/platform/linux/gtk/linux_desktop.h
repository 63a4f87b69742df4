#pragma once

#include <memory>
#include <optional>

#include "platform/application_context.h"
#include "platform/desktop.h"
#include "platform/linux/gtk/frameless_window.h"
#include "platform/linux/gtk/page_view.h"
#include "platform/linux/gtk/tray_icon.h"
#include "platform/linux/gtk/x11_hot_key.h"

namespace orvi {

/// The desktop of X11, by way of GTK. A process has one, and its main thread is the UI thread.
class LinuxDesktop final : public Desktop {
 public:
  /// Fails when there is no display. Call it before any other thread is started.
  static Result<std::unique_ptr<LinuxDesktop>> open(ApplicationContext context);

  /// Shows the page in the window and handles events until `exit`.
  [[noreturn]] void run(const Path& page_storage, PageHandlers handlers);

  void post(std::function<void()> job) override;
  void emit(std::string_view event, std::string payload) override;
  Result<> set_clipboard_text(const std::string& text) override;
  Result<> open_url(const std::string& url) override;
  Result<> open_path(const std::string& path) override;
  Window& window() override { return window_; }
  HotKey& hot_key() override { return hot_key_; }
  std::unique_ptr<Timer> start_timer(std::chrono::milliseconds delay,
                                     std::function<void()> job) override;
  void show_tray_icon(const std::string& item_label, std::function<void()> on_chosen) override;
  void pick_folder(std::function<void(std::optional<Path>)> on_closed) override;
  [[noreturn]] void exit() override;

 private:
  LinuxDesktop(ApplicationContext context, bool is_wayland);

  const ApplicationContext context_;
  FramelessWindow window_;
  X11HotKey hot_key_;
  Owned<AppIndicator> tray_icon_;
  std::optional<PageView> page_;
};

}  // namespace orvi
