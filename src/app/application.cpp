/*
 * Builds the running program and takes it down. `setup` makes the secrets, opens the data file and
 * the store, and only once these have worked creates an Application and calls `start`, which opens
 * the panel, adds the tray icon and sets the services going. A failure before that comes back as
 * text, and no Application is made.
 */
#include "app/application.h"

#include <cstdlib>

#include "base/diagnostics.h"
#include "modules/staging.h"
#include "store/data_file.h"

namespace orvi {

Result<std::unique_ptr<Application>> Application::setup(Desktop& desktop) {
  return locate_folders()
      .map_error(prefix_with("Could not locate Orvi data directory: "))
      .and_then([&](const Folders& folders) { return setup(desktop, system_files(), folders); });
}

Result<std::unique_ptr<Application>> Application::setup(Desktop& desktop, Files& files,
                                                        const Folders& folders) {
  auto secrets = std::make_unique<Secrets>(files, folders.state);
  auto store = DataFile::open(files, *secrets, folders.data).and_then(Store::open);
  if (!store) return fail(store.error());

  std::unique_ptr<Application> application(
      new Application(desktop, files, folders, std::move(secrets), std::move(*store)));
  application->start();
  return application;
}

// `app_` is built from the members `*store_` and `*secrets_`, as the parameters have been moved
// from by then. This relies on the header declaring both before `app_`.
Application::Application(Desktop& desktop, Files& files, const Folders& folders,
                         std::unique_ptr<Secrets> secrets, std::unique_ptr<Store> store)
    : secrets_(std::move(secrets)),
      store_(std::move(store)),
      app_{{*store_}, desktop, files, *secrets_, folders},
      dispatcher_(Services{app_, panel_, shortcut_, relay_, modules_}) {}

// This is done in the body because that runs before any member is destroyed: `dispatcher_` and
// `module_scheduler_` are destroyed ahead of `modules_`.
Application::~Application() {
  // The members wait for their threads, which could wait for a module's child for ever.
  modules_.shut_down();
}

void Application::start() {
  panel_.open();
  app_.desktop.show_tray_icon("Exit Orvi", [&desktop = app_.desktop] { desktop.exit(); });
  shortcut_.start();
  webhook_server_.start();
  relay_.restart_relay_from_settings();
  clear_install_leftovers(app_);
  module_scheduler_.start();
}

int report_failed_setup(std::string_view error) {
  print_line(stderr, fmt::format("Failed to setup app: {}", error));
  return EXIT_FAILURE;
}

}  // namespace orvi
