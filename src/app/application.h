#pragma once

#include <memory>

#include "base/result.h"
#include "commands/dispatcher.h"
#include "intake/webhook_server.h"
#include "modules/modules.h"
#include "modules/scheduler.h"
#include "platform/desktop.h"
#include "platform/files.h"
#include "platform/folders.h"
#include "platform/secrets.h"
#include "relay/relay.h"
#include "shell/global_shortcut.h"
#include "shell/panel.h"
#include "state/app.h"
#include "store/store.h"

namespace orvi {

/// The whole running program, less the desktop it runs on. Nothing of it is global, so a test can
/// start and stop as many as it likes. Destroying it stops its threads and waits for them.
class Application {
 public:
  /// Loads the data and starts everything. Call on the UI thread, before any command; `desktop`
  /// and `files` must outlive the result.
  static Result<std::unique_ptr<Application>> setup(Desktop& desktop, Files& files,
                                                    const Folders& folders);

  /// The same, with the current user's own folders.
  static Result<std::unique_ptr<Application>> setup(Desktop& desktop);

  ~Application();

  App& app() { return app_; }
  const WebhookServer& webhook_server() const { return webhook_server_; }
  Panel& panel() { return panel_; }
  ModuleScheduler& module_scheduler() { return module_scheduler_; }
  Dispatcher& dispatcher() { return dispatcher_; }

 private:
  Application(Desktop& desktop, Files& files, const Folders& folders,
              std::unique_ptr<Secrets> secrets, std::unique_ptr<Store> store);

  void start();

  // Each member uses those above it, and is destroyed before them.
  std::unique_ptr<Secrets> secrets_;
  std::unique_ptr<Store> store_;
  App app_;
  WebhookServer webhook_server_{app_};
  Panel panel_{app_};
  GlobalShortcut shortcut_{app_, [this] { panel_.on_toggle_shortcut(); }};
  Relay relay_{app_};
  Modules modules_{app_};
  ModuleScheduler module_scheduler_{modules_};
  Dispatcher dispatcher_;
};

/// Says why the set-up failed and gives the process's exit code.
[[nodiscard]] int report_failed_setup(std::string_view error);

}  // namespace orvi
