/*
 * Turns an incoming payload into a task of a known, enabled source, and starts the rules for it.
 * `ingest_task` checks the source, builds the whole task with the helpers above it, and then saves
 * it at the front of the list. `dispatch_webhook_received` is a separate step that needs the saved
 * task, because the rules find it by its id.
 */
#include "intake/ingest.h"

#include <initializer_list>

#include "base/ids.h"
#include "base/text.h"
#include "engine/rules.h"
#include "model/vocabulary.h"
#include "store/tasks.h"

namespace orvi {
namespace {

constexpr double minutes_to_return_a_call = 2;

/// The first of the members that is there decides, even when it is no text.
std::optional<std::string> first_text(const Json& payload,
                                      std::initializer_list<std::string_view> keys) {
  for (const std::string_view key : keys) {
    if (find_member(payload, key)) return text_member(payload, key);
  }
  return std::nullopt;
}

// A time that the payload asks for wins. Otherwise only a call gets a due time, two minutes from
// now.
std::optional<Time> due_time(const Json& payload, std::string_view channel) {
  if (const auto requested = requested_due_time(payload)) return requested;
  if (channel == "call") return add_minutes(now_ms(), minutes_to_return_a_call);
  return std::nullopt;
}

// A blank "signalId" leaves the meta as it came and makes "ttlSeconds" count for nothing, since
// only a signal expires.
Json meta_with_signal(const Json& payload) {
  Json meta = member_or(payload, "meta", Json::object());
  const std::string signal_id = trimmed_member(payload, "signalId").value_or("");
  if (signal_id.empty()) return meta;
  // A member can be set only on an object, so a meta of another kind, such as a list, gives way to
  // an empty one.
  if (!meta.is_object()) meta = Json::object();
  meta["signalId"] = signal_id;
  // A missing, zero or negative lifetime sets no expiry. With 90, "expiresAt" lies 90 seconds
  // after now, and `expire_signal_tasks` reads it from there.
  if (const double ttl = number_member(payload, "ttlSeconds").value_or(0); ttl > 0) {
    meta["expiresAt"] = add_seconds(now_ms(), ttl);
  }
  return meta;
}

Task task_from_payload(const Source& source, const Json& payload) {
  // Worked out ahead of the task because `due_time` depends on it too. The payload's choice comes
  // first, then the source's channel if it is a known one, then "other".
  const std::string channel =
      choice_member(payload, "channel", channels)
          .value_or(is_one_of(source.channel, channels) ? source.channel : "other");
  return {
      .id = new_uuid_text(),
      .title = task_title(
          first_text(payload, {"title", "subject", "message"}).value_or(source.label + " item")),
      .body = first_text(payload, {"body", "text", "message"}).value_or(""),
      .source_id = source.id,
      .source_label = source.label,
      .channel = channel,
      .priority = choice_member(payload, "priority", priorities).value_or(source.default_priority),
      .status = "open",
      .created_at = now_ms(),
      .due_at = due_time(payload, channel),
      .actions = with_distinct_ids(actions_member(payload).value_or(
          source.actions.empty() ? default_task_actions() : source.actions)),
      .meta = meta_with_signal(payload),
      .via = "webhook",
  };
}

}  // namespace

tl::expected<Shared<Task>, IngestError> ingest_task(Store& store, std::string_view source_id,
                                                    const Json& payload) {
  // The snapshot must stay in scope while `source` is used, as that points into it.
  const Snapshot now = store.snapshot();
  const auto* source = find_by_id(now->sources, source_id);
  if (!source) return tl::unexpected(IngestError{404, std::string(unknown_source)});
  if (!(*source)->enabled) return tl::unexpected(IngestError{403, "Source is disabled"});

  Shared<Task> task = task_from_payload(**source, payload);
  const auto saved = store.change([&](AppData& data) { insert_task_first(data.tasks, task); });
  // The task is handed out only after a successful save, so a caller raises no event for one that
  // was not stored.
  if (!saved) {
    return tl::unexpected(IngestError{500, "Could not save incoming task: " + saved.error()});
  }
  return task;
}

void dispatch_webhook_received(App& app, const Task& task, const Json& payload) {
  run_rules_for_event(app, {"webhook.received", task.source_id, task.id, payload});
}

}  // namespace orvi
