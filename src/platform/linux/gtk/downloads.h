#pragma once

#include <webkit2/webkit2.h>

#include <functional>
#include <optional>
#include <string>

namespace orvi {

/// Takes nothing when the file was written, and otherwise the reason why it was not.
using DownloadEnded = std::function<void(const std::optional<std::string>& failure)>;

/// Lets the user say where each file that the page offers is saved.
void save_downloads_by_dialog(WebKitWebContext* context, GtkWindow* parent,
                              const DownloadEnded& on_ended);

}  // namespace orvi
