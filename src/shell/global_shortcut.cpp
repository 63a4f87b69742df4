#include "shell/global_shortcut.h"

#include <tuple>

#include "base/diagnostics.h"
#include "base/text.h"
#include "shell/shortcut_text.h"

namespace orvi {
namespace {

std::string outcome_text(const Result<>& outcome) {
  return outcome ? "ok" : outcome.error();
}

}  // namespace

GlobalShortcut::~GlobalShortcut() {
  std::ignore = unregister();
}

void GlobalShortcut::start() {
  const std::string shortcut = snapshot_app_data(app_)->settings.toggle_shortcut;
  if (is_blank(shortcut)) return;
  if (const Result<> done = register_shortcut(shortcut); !done) {
    report(fmt::format("could not register shortcut {}: {}", shortcut, done.error()));
    app_.state.shortcut_error.set(done.error());
  }
}

Result<Snapshot> GlobalShortcut::change(const std::string& shortcut) {
  Snapshot data = snapshot_app_data(app_);
  if (shortcut == data->settings.toggle_shortcut && is_registered(shortcut)) return data;
  if (shortcut.empty()) return fail("Shortcut cannot be empty");

  const std::optional<std::string> previous = registered_;
  if (const Result<> removed = unregister(); !removed) {
    return fail_lastingly("", "Could not unregister the previous shortcut: " + removed.error());
  }

  if (const Result<> added = register_shortcut(shortcut); !added) {
    const std::string cause = "Could not register shortcut: " + added.error();
    const Result<> restored = restore(previous);
    if (restored) return fail(cause);
    return fail_lastingly(cause, "Could not restore previous shortcut: " + restored.error());
  }

  Result<Snapshot> saved =
      change_data(app_, [&](AppData& data) { data.settings.toggle_shortcut = shortcut; });
  if (!saved) {
    const std::string cause = "Could not save shortcut: " + saved.error();
    const Result<> removed = unregister();
    const Result<> restored = restore(previous);
    if (removed && restored) return fail(cause);
    return fail_lastingly(cause,
                          fmt::format("Shortcut recovery failed (remove new: {}; restore old: {})",
                                      outcome_text(removed), outcome_text(restored)));
  }

  app_.state.shortcut_error.set(std::nullopt);
  return saved;
}

Result<> GlobalShortcut::register_shortcut(const std::string& shortcut) {
  if (registered_) return fail("{} is still registered", *registered_);
  return parse_shortcut(shortcut)
      .and_then(
          [&](const KeyChord& chord) { return app_.desktop.hot_key().grab(chord, on_press_); })
      .map([&] { registered_ = shortcut; });
}

Result<> GlobalShortcut::unregister() {
  if (!registered_) return {};
  return app_.desktop.hot_key().release().map([&] { registered_.reset(); });
}

Result<> GlobalShortcut::restore(const std::optional<std::string>& previous) {
  return previous ? register_shortcut(*previous) : Result<>();
}

/// For an `error` that outlasts the call, and what led to it, if anything.
Failure GlobalShortcut::fail_lastingly(const std::string& cause, const std::string& error) {
  app_.state.shortcut_error.set(error);
  return fail(cause.empty() ? error : cause + "; " + error);
}

}  // namespace orvi
