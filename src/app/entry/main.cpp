/*
 * Starts the program in a fixed order: the process is prepared, the desktop opened and the
 * Application set up on it. Control then passes to the desktop's `run`, along with the handlers
 * that take the page's calls to the dispatcher and the panel. If the desktop or the Application
 * fails, the reason is printed and a failing exit code returned.
 */
#include <cstdlib>
#include <tuple>

#include "app/application.h"
#include "app/entry/context.h"
#include "base/diagnostics.h"
#include "json/read.h"
#include "platform/linux/gtk/linux_desktop.h"
#include "platform/this_process.h"

namespace orvi {
namespace {

// The handlers refer to `application`, so it must outlive them. Arguments that do not parse are
// answered at once and never reach the dispatcher.
PageHandlers page_handlers(Application& application) {
  App& app = application.app();
  return {
      .on_call =
          [&](std::string_view command, std::string_view arguments, PageHandlers::Answer answer) {
            Result<Json> parsed = parse_json(arguments);
            if (!parsed) {
              return answer(fail("invalid args for command `{}`: {}", command, parsed.error()));
            }
            application.dispatcher().dispatch_command(command, std::move(*parsed),
                                                      std::move(answer));
          },
      .on_subscribed = [&](std::string_view name) { application.panel().on_page_subscribed(name); },
      .on_drag = [&] { std::ignore = app.desktop.window().start_drag([] {}); },
  };
}

/// Returns only when the program cannot start.
int app_main() {
  const auto desktop = LinuxDesktop::open(generate_context());
  if (!desktop) {
    print_line(stderr, "error while running Orvi: " + desktop.error());
    return EXIT_FAILURE;
  }

  // Declared after `desktop` and so destroyed before it, since the Application needs its desktop
  // to the end.
  const auto application = Application::setup(**desktop);
  if (!application) return report_failed_setup(application.error());

  (*desktop)->run((*application)->app().folders.data / "page", page_handlers(**application));
}

}  // namespace
}  // namespace orvi

int main() {
  orvi::prepare_this_process();
  return orvi::app_main();
}
