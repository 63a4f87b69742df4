#include "platform/linux/gtk/downloads.h"

#include <memory>
#include <tuple>

#include "base/text.h"
#include "platform/linux/gtk/file_dialogs.h"
#include "platform/linux/gtk/glib.h"

namespace orvi {
namespace {

/// WebKit deletes the file that it was writing when a download fails, and writes it readable by
/// all. So it writes into a private folder of its own, and only a whole file then takes the place
/// of the one chosen, the way the data file is saved.
struct Download {
  std::optional<Path> chosen;
  std::optional<Path> staging;
  std::optional<std::string> failure;
};

std::string could_not_write(std::string_view cause) {
  return "The file could not be written (" + to_valid_utf8(cause) + ")";
}

Result<Path> make_staging_folder() {
  GError* error = nullptr;
  const OwnedText folder(g_dir_make_tmp("orvi-download-XXXXXX", &error));
  if (!folder) return fail(OwnedError(error)->message);
  return Path(folder.get());
}

void ask_for_destination(WebKitDownload* started, const std::shared_ptr<Download>& download,
                         GtkWindow* parent, const char* suggested_name) {
  const std::shared_ptr<WebKitDownload> waiting = retain(started);
  choose_file_to_save(parent, suggested_name, [waiting, download](const std::optional<Path>& file) {
    if (!file) return webkit_download_cancel(waiting.get());
    auto staging = make_staging_folder();
    if (!staging) {
      download->failure = could_not_write(staging.error());
      return webkit_download_cancel(waiting.get());
    }
    download->chosen = file;
    download->staging = *staging;
    webkit_download_set_destination(waiting.get(), (*staging / file->filename()).c_str());
  });
}

/// Moves the written file to where the user chose, or gives the reason why it could not.
std::optional<std::string> deliver(const Download& download) {
  const Path written = *download.staging / download.chosen->filename();
  const Result<> replaced = replace_with_file(system_files(), *download.chosen, written);
  if (!replaced) return could_not_write(replaced.error());
  return std::nullopt;
}

}  // namespace

void save_downloads_by_dialog(WebKitWebContext* context, GtkWindow* parent,
                              const DownloadEnded& on_ended) {
  on_signal(context, "download-started", [=](WebKitWebContext*, WebKitDownload* started) {
    const auto download = std::make_shared<Download>();
    on_signal(started, "decide-destination", [=](WebKitDownload* waiting, const char* name) {
      ask_for_destination(waiting, download, parent, name);
      return true;
    });
    on_signal(started, "failed", [=](WebKitDownload*, GError* error) {
      if (download->failure) return;
      const bool cancelled = error->code == WEBKIT_DOWNLOAD_ERROR_CANCELLED_BY_USER;
      download->failure = cancelled ? "No file was chosen" : could_not_write(error->message);
    });
    // "finished" follows "failed" too.
    on_signal(started, "finished", [=](WebKitDownload*) {
      if (!download->failure) download->failure = deliver(*download);
      on_ended(download->failure);
      if (download->staging) std::ignore = remove_folder(*std::exchange(download->staging, {}));
    });
  });
}

}  // namespace orvi
