#pragma once

#include <string>
#include <string_view>

#include "state/app.h"

namespace orvi {

/// The name of an event for the page. An illegal name does not compile.
class UiEvent {
 public:
  consteval explicit UiEvent(std::string_view name) : name_(name) {
    constexpr std::string_view legal = "abcdefghijklmnopqrstuvwxyz0123456789-/:_";
    if (name.find_first_not_of(legal) != std::string_view::npos) throw "illegal event name";
  }

  [[nodiscard]] constexpr std::string_view name() const { return name_; }

 private:
  std::string_view name_;
};

namespace ui_event {

inline constexpr UiEvent tasks_changed{"tasks:changed"};
inline constexpr UiEvent modules_changed{"modules:changed"};
inline constexpr UiEvent modules_progress{"modules:progress"};
inline constexpr UiEvent relay_status{"relay:status"};
inline constexpr UiEvent notify{"orvi:notify"};
inline constexpr UiEvent window_collapsed{"win:collapsed"};
inline constexpr UiEvent dock_changed{"dock:changed"};

}  // namespace ui_event

/// Tells the page, from any thread and without waiting. The payload is JSON text.
void emit_app_event(App& app, UiEvent event, std::string payload = "null");

/// Shows the user a message.
void emit_notify(App& app, std::string_view message);

/// For a failure that no caller sees: tells both the developer and the user.
void report_and_notify(App& app, std::string_view message);

}  // namespace orvi
