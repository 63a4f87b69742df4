#pragma once

#include <functional>
#include <optional>
#include <string>

#include "base/result.h"
#include "state/app.h"

namespace orvi {

/// Keeps the registered key combination and the stored one the same. Lives on the UI thread.
class GlobalShortcut {
 public:
  GlobalShortcut(App& app, std::function<void()> on_press)
      : app_(app), on_press_(std::move(on_press)) {}
  GlobalShortcut(const GlobalShortcut&) = delete;
  GlobalShortcut& operator=(const GlobalShortcut&) = delete;
  ~GlobalShortcut();

  /// Registers the stored shortcut, unless it is blank. A failure is kept in `shortcut_error`.
  void start();

  /// Registers another shortcut and stores it. After a failure the previous one is back in force,
  /// or else `shortcut_error` says why not.
  Result<Snapshot> change(const std::string& shortcut);

  /// Whether these keys are the ones registered. A restored backup stores another shortcut and
  /// leaves the one in force, until it is changed or the program starts again.
  [[nodiscard]] bool is_registered(const std::string& shortcut) const {
    return registered_ == shortcut;
  }

 private:
  Result<> register_shortcut(const std::string& shortcut);
  Result<> unregister();
  Result<> restore(const std::optional<std::string>& previous);
  Failure fail_lastingly(const std::string& cause, const std::string& error);

  App& app_;
  std::function<void()> on_press_;
  std::optional<std::string> registered_;
};

}  // namespace orvi
