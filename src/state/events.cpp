/*
 * Sends events to the page through the desktop. Messages are turned into JSON strings first, since
 * a payload must be JSON text.
 */
#include "state/events.h"

#include "base/diagnostics.h"
#include "json/write.h"

namespace orvi {

void emit_app_event(App& app, UiEvent event, std::string payload) {
  app.desktop.emit(event.name(), std::move(payload));
}

void emit_notify(App& app, std::string_view message) {
  emit_app_event(app, ui_event::notify, to_compact(message));
}

void report_and_notify(App& app, std::string_view message) {
  report(message);
  emit_notify(app, message);
}

}  // namespace orvi
