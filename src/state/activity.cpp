/*
 * Records finished work in the stored activity log. log_activity builds the entry with a new id
 * and the current time, and store_activity_entry inserts and trims within one store change, so no
 * snapshot holds an overlong list.
 */
#include "state/activity.h"

#include "base/clock.h"
#include "base/ids.h"
#include "base/text.h"
#include "state/events.h"

namespace orvi {
namespace {

void store_activity_entry(App& app, LogEntry entry) {
  const auto saved = change_data(app, [&](AppData& data) {
    data.activity.emplace(data.activity.begin(), std::move(entry));
    // New entries go in at the front, so cutting the end drops the oldest: a 151st entry pushes
    // out the last one.
    if (data.activity.size() > activity_limit) data.activity.resize(activity_limit);
  });
  if (!saved) {
    report_and_notify(
        app,
        "Could not save an activity entry; the action may still have completed: " + saved.error());
  }
}

}  // namespace

void log_activity(App& app, std::string_view kind, bool ok, std::string_view title,
                  std::string_view detail) {
  store_activity_entry(app, {
                                .id = new_uuid_text(),
                                .at = now_ms(),
                                .kind = std::string(kind),
                                .ok = ok,
                                .title = to_valid_utf8(title),
                                .detail = to_valid_utf8(detail),
                            });
}

}  // namespace orvi
