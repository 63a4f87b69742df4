#pragma once

#include <string>

#include "commands/command.h"
#include "shell/panel.h"
#include "state/app.h"

namespace orvi {

Result<> set_collapsed(Panel& panel, bool collapsed);
Result<Snapshot> set_dock_edge(Panel& panel, const std::string& edge);

/// Answers with the new edge once the strip has been dropped.
void start_tray_drag(Panel& panel, const Reply<std::string>& reply);

void minimize_window(App& app);
void toggle_maximize(App& app);

}  // namespace orvi
