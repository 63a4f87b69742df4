#include "platform/linux/gtk/downloads.h"

#include <memory>

#include "base/text.h"
#include "platform/linux/gtk/file_dialogs.h"
#include "platform/linux/gtk/glib.h"

namespace orvi {
namespace {

void ask_for_destination(WebKitDownload* download, GtkWindow* parent, const char* suggested_name) {
  const std::shared_ptr<WebKitDownload> waiting = retain(download);
  choose_file_to_save(parent, suggested_name, [waiting](const std::optional<Path>& file) {
    if (!file) return webkit_download_cancel(waiting.get());
    webkit_download_set_allow_overwrite(waiting.get(), true);
    webkit_download_set_destination(waiting.get(), file->c_str());
  });
}

}  // namespace

void save_downloads_by_dialog(WebKitWebContext* context, GtkWindow* parent,
                              const DownloadEnded& on_ended) {
  on_signal(context, "download-started", [=](WebKitWebContext*, WebKitDownload* started) {
    on_signal(started, "decide-destination", [=](WebKitDownload* download, const char* name) {
      ask_for_destination(download, parent, name);
      return true;
    });
    // "finished" follows "failed" too.
    const auto failure = std::make_shared<std::optional<std::string>>();
    on_signal(started, "failed", [=](WebKitDownload*, GError* error) {
      const bool cancelled = error->code == WEBKIT_DOWNLOAD_ERROR_CANCELLED_BY_USER;
      *failure = cancelled
                     ? "No file was chosen"
                     : "The file could not be written (" + to_valid_utf8(error->message) + ")";
    });
    on_signal(started, "finished", [=](WebKitDownload*) { on_ended(*failure); });
  });
}

}  // namespace orvi
