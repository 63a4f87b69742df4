#pragma once

#include <optional>
#include <string>

#include "commands/command.h"
#include "state/app.h"

namespace orvi {

/// Answers when the dialog closes: with the folder, or with nothing.
void pick_directory(App& app, const Reply<std::optional<std::string>>& reply);

void exit_app(App& app);
Result<> open_external(App& app, const std::string& url);
Result<> copy_text(App& app, const std::string& text);

}  // namespace orvi
