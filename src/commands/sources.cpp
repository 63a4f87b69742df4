#include "commands/sources.h"

#include "base/ids.h"
#include "base/text.h"
#include "commands/find_or_add.h"
#include "intake/ingest.h"
#include "json/read.h"
#include "model/vocabulary.h"
#include "state/events.h"

namespace orvi {
namespace {

Source blank_source() {
  return {
      .label = "New source",
      .channel = "other",
      .token = new_id(),
      .actions = default_task_actions(),
  };
}

void apply_source_input(Source& source, const Json& input) {
  if (const auto label = text_member(input, "label")) {
    source.label = take_chars(*label, source_label_limit);
  }
  assign_if(source.channel, choice_member(input, "channel", channels));
  assign_if(source.enabled, bool_member(input, "enabled"));
  assign_if(source.token, text_member(input, "token"));
  assign_if(source.default_priority, choice_member(input, "defaultPriority", priorities));
  assign_if(source.triggers, readable_member<std::vector<Trigger>>(input, "triggers"));
  assign_if(source.actions, actions_member(input));
}

Json test_payload(const Source& source) {
  return {
      {"title", "Webhook test → " + source.label},
      {"body", "Triggered from Orvi to prove this source and its rules work end-to-end."},
      {"priority", "high"},
      {"dueInMinutes", 10},
  };
}

}  // namespace

Result<Snapshot> save_source(App& app, const Json& input) {
  return change_data(app, [&](AppData& data) {
    find_or_add(data.sources, input, blank_source()).edit([&](Source& source) {
      apply_source_input(source, input);
    });
  });
}

Result<Snapshot> delete_source(App& app, const std::string& id) {
  return change_data(app, [&](AppData& data) { erase_by_id(data.sources, id); });
}

Result<Snapshot> test_source(App& app, const std::string& source_id) {
  const Snapshot before = snapshot_app_data(app);
  const auto* source = find_by_id(before->sources, source_id);
  if (!source) return fail(std::string(unknown_source));

  const Json payload = test_payload(**source);
  const auto task = ingest_task(app.state.store, source_id, payload);
  if (!task) return fail(task.error().message);
  dispatch_webhook_received(app, **task, payload);
  emit_app_event(app, ui_event::tasks_changed);
  return snapshot_app_data(app);
}

}  // namespace orvi
