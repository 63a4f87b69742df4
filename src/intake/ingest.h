#pragma once

#include <string>
#include <string_view>

#include "json/value.h"
#include "model/app_data.h"
#include "state/app.h"

// The one road by which a payload from outside becomes a task. A caller ingests, dispatches the
// event, and then tells the page that the tasks changed.

namespace orvi {

inline constexpr std::string_view unknown_source = "Unknown source";

struct IngestError {
  int status;  ///< What the webhook server answers.
  std::string message;
};

/// Makes a task of the payload, puts it at the front of the board and saves. No payload is refused:
/// a member that is missing or of the wrong kind falls back on the source's default.
tl::expected<Shared<Task>, IngestError> ingest_task(Store& store, std::string_view source_id,
                                                    const Json& payload);

/// Runs the rules of "webhook.received" for a task that was just ingested.
void dispatch_webhook_received(App& app, const Task& task, const Json& payload);

}  // namespace orvi
