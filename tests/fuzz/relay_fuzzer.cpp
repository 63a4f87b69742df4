// One text frame from the relay server.

#include "fuzz/fuzz_app.h"
#include "json/read.h"
#include "json/write.h"
#include "relay/frames.h"

void orvi::fuzz(std::string_view input) {
  App& app = fresh_application().app();
  // A frame may get no acknowledgement at all. The board starts empty, so any task found
  // afterwards came from this frame.
  const std::optional ack = handle_relay_frame(app, input);
  const bool ingested = ack && ack->detail == "ingested";
  require(!ingested || !snapshot_app_data(app)->tasks.empty(), "an acknowledged task is stored");
  if (ack) require(parse_json(to_compact(*ack)).has_value(), "an acknowledgement is JSON");
}
