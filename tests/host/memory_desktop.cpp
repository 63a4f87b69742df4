#include "host/memory_desktop.h"

namespace orvi {

Result<> MemoryDesktop::set_clipboard_text(const std::string& text) {
  return service_outcome.get().map([&] { clipboard.set(text); });
}

Result<> MemoryDesktop::open_url(const std::string& url) {
  return service_outcome.get().map([&] { opened.with([&](auto& list) { list.push_back(url); }); });
}

Result<> MemoryDesktop::open_path(const std::string& path) {
  return open_url(path);
}

}  // namespace orvi
