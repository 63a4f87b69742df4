#pragma once

#include <libayatana-appindicator/app-indicator.h>

#include <functional>
#include <string>

#include "platform/application_context.h"
#include "platform/linux/gtk/glib.h"

namespace orvi {

/// The icon shows while the result lives, on a desktop that has a session bus and a tray.
[[nodiscard]] Owned<AppIndicator> create_tray_icon(const ApplicationContext& context,
                                                   const std::string& item_label,
                                                   std::function<void()> on_chosen);

}  // namespace orvi
