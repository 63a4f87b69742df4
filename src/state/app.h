#pragma once

#include <atomic>
#include <optional>
#include <string>
#include <utility>

#include "base/clock.h"
#include "base/guarded.h"
#include "base/result.h"
#include "platform/desktop.h"
#include "platform/files.h"
#include "platform/folders.h"
#include "platform/secrets.h"
#include "state/webhook_status.h"
#include "store/store.h"

namespace orvi {

/// The relay client's state. One lock guards it, so that nobody sees half a transition.
struct RelayState {
  bool connected = false;
  bool connecting = false;
  std::optional<std::string> last_error;
  std::optional<Time> last_connect_at;
};

/// What the threads of the program share. Each part guards itself.
struct AppState {
  Store& store;
  Guarded<std::optional<std::string>> shortcut_error;  ///< Why the shortcut is not registered.
  Guarded<RelayState> relay;
  Guarded<WebhookStatus> webhook;
  std::atomic<bool> window_collapsed = false;  ///< The docked panel shows only its strip.
};

/// The application handle: the shared state and the services of the system. It outlives every
/// thread and object that is given it.
struct App {
  AppState state;
  Desktop& desktop;
  Files& files;
  Secrets& secrets;
  const Folders folders;
};

[[nodiscard]] inline Snapshot snapshot_app_data(const App& app) {
  return app.state.store.snapshot();
}

/// See Store::change.
template <class Edit>
Result<Snapshot> change_data(App& app, Edit edit) {
  return app.state.store.change(std::move(edit));
}

}  // namespace orvi
