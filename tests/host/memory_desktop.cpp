/*
 * Stands in for the desktop's services by noting what was asked of them, with results that a test
 * can set beforehand.
 */
#include "host/memory_desktop.h"

namespace orvi {

Result<> MemoryDesktop::set_clipboard_text(const std::string& text) {
  // The text is noted only if the set outcome is a success; a failure is returned and leaves the
  // clipboard as it was.
  return service_outcome.get().map([&] { clipboard.set(text); });
}

Result<> MemoryDesktop::open_url(const std::string& url) {
  return service_outcome.get().map([&] { opened.with([&](auto& list) { list.push_back(url); }); });
}

Result<> MemoryDesktop::open_path(const std::string& path) {
  return open_url(path);
}

std::unique_ptr<Timer> MemoryDesktop::start_timer(std::chrono::milliseconds delay,
                                                  std::function<void()> job) {
  return timers.start(delay, std::move(job));
}

void MemoryDesktop::show_tray_icon(const std::string& item_label, std::function<void()> on_chosen) {
  tray_menu = {{item_label, std::move(on_chosen)}};
}

void MemoryDesktop::pick_folder(std::function<void(std::optional<Path>)> on_closed) {
  // Answers before pick_folder returns, with no folder unless one was set.
  on_closed(folder_to_pick);
}

}  // namespace orvi
