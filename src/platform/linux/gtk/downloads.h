#pragma once

#include <webkit2/webkit2.h>

#include <functional>
#include <string>

namespace orvi {

/// Lets the user say where each file that the page offers is saved.
void save_downloads_by_dialog(WebKitWebContext* context, GtkWindow* parent,
                              const std::function<void(const std::string&)>& on_failure);

}  // namespace orvi
