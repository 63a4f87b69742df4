#include "commands/desktop_services.h"

#include "buttons/links.h"

namespace orvi {

void pick_directory(App& app, const Reply<std::optional<std::string>>& reply) {
  app.desktop.pick_folder([reply](const std::optional<Path>& folder) {
    reply(folder ? std::optional(path_text(*folder)) : std::nullopt);
  });
}

void exit_app(App& app) {
  // Posted, so that the call is answered first.
  app.desktop.post([&desktop = app.desktop] { desktop.exit(); });
}

Result<> open_external(App& app, const std::string& url) {
  return open_url_checked(app.desktop, url);
}

Result<> copy_text(App& app, const std::string& text) {
  return app.desktop.set_clipboard_text(text);
}

}  // namespace orvi
