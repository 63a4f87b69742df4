/*
 * Builds the data that a new installation begins with. `first_run_content` makes the sources
 * first, because each sample task looks its source up by id and copies the label and channel from
 * it. The refund task is built on its own, since its button, its `meta` and the sample rules work
 * together: a successful request emits an event that one of the rules answers with a new task. Due
 * times are offsets from the moment of the call, so the board looks fresh whenever it is made.
 */
#include "store/sample_content.h"

#include "base/clock.h"
#include "base/ids.h"
#include "store/migration.h"

namespace orvi {
namespace {

// The id is fixed because sample tasks and rules refer to it, while the token is made anew on each
// call, so no two sources or installations start with the same one.
Source demo_source(std::string id, std::string label, std::string channel, std::string priority) {
  return {
      .id = std::move(id),
      .label = std::move(label),
      .channel = std::move(channel),
      .token = new_id(),
      .default_priority = std::move(priority),
      .actions = default_task_actions(),
  };
}

// The task samples, the refund task and the VIP rule name these ids, so a changed id has to be
// changed there too.
SharedList<Source> demo_sources() {
  return {
      demo_source("s-switchboard", "Switchboard", "call", "high"),
      demo_source("s-email", "Email inbox", "email", "normal"),
      demo_source("s-whatsapp", "WhatsApp", "whatsapp", "normal"),
      demo_source("s-colleague", "Front desk / colleagues", "chat", "high"),
      demo_source("s-agent", "AI Agent / MCP", "agent", "normal"),
  };
}

/// The default buttons, with "Done" renamed and one more between them.
std::vector<Action> buttons_around(std::string done_label, Action middle) {
  std::vector<Action> buttons = default_task_actions();
  // Relies on the default buttons starting with "Done". The list must not be empty: both `front()`
  // and `begin() + 1` need a first element.
  buttons.front().label = std::move(done_label);
  buttons.insert(buttons.begin() + 1, std::move(middle));
  return buttons;
}

// `actions` comes last and has a default, so a sample that leaves it out gets the plain default
// buttons. A negative `due_in_minutes` makes a task that is already overdue.
struct TaskSample {
  std::string title;
  std::string body;
  std::string source_id;
  std::string priority;
  double due_in_minutes;
  std::vector<Action> actions = default_task_actions();
};

std::vector<TaskSample> task_samples() {
  // These values are positional: id, label, type and value, in the order in which `Action`
  // declares them.
  const Action copy_number{"copy", "Copy number", "copy", Json("+00 00 000 0000")};
  const Action open_mail{"open", "Open in mail", "open_url", Json("https://mail.example.com/")};
  return {
      {"Caller holding on line 2 — call back about invoice #2041",
       "Mrs. Tolvesk says the invoice for the March shipment still shows the old address.",
       "s-switchboard", "critical", 2, buttons_around("Handled", copy_number)},
      {"Nerita from design is waiting at reception",
       "She is here for the 10:30 handoff meeting and has been waiting for 5 minutes.",
       "s-colleague", "high", -3},
      {"Reply to Mirelka — contract renewal",
       "She asked whether the renewal can move to the 1st of next month. "
       "Needs a yes/no before noon.",
       "s-email", "normal", 24, buttons_around("Replied", open_mail)},
      {"Tavio: “Is the 3pm slot still free?”", "WhatsApp — quick reply expected.", "s-whatsapp",
       "normal", 9},
      {"MCP · summarize overnight support tickets",
       "An agent requested a human review of 14 tickets tagged “billing”.", "s-agent", "low", 52},
  };
}

// The label and channel come from `source`, not from the sample, so the two cannot disagree. With
// `due_in_minutes` at 24 the task is due 1,440,000 ms after `now`; with -3 it was due 180,000 ms
// before.
Task demo_task(const TaskSample& sample, const Source& source, Time now) {
  return {
      .id = new_uuid_text(),
      .title = sample.title,
      .body = sample.body,
      .source_id = source.id,
      .source_label = source.label,
      .channel = source.channel,
      .priority = sample.priority,
      .status = "open",
      .created_at = now,
      .due_at = add_minutes(now, sample.due_in_minutes),
      .actions = sample.actions,
      .meta = Json::object(),
  };
}

Action approve_refund_button() {
  // The event carries the order as its data, which the refund rule reads as `payload.order`.
  const EngineAction announce_approval{
      .type = "emit_event",
      .event = "refund.approved",
      .data = Json{{"order", "{{task.meta.order}}"}},
  };
  // The placeholders stay plain text here and are filled in on the click, so `app.port` is the
  // port set at that time. Success closes the task before announcing the approval; failure leaves
  // it open and raises it to critical.
  return {
      .id = "approve",
      .label = "Approve refund",
      .type = "request",
      .style = "primary",
      .request =
          HttpSpec{
              .url = "http://127.0.0.1:{{app.port}}/demo/approve",
              .body = Json{{"order", "{{task.meta.order}}"}, {"taskId", "{{task.id}}"}},
          },
      .on_success = {make_engine_set_field("status", "done"), announce_approval},
      .on_error = {make_engine_set_field("priority", "critical"),
                   make_engine_notify("Approval failed — task escalated to critical")},
      .success_message = "Refund approved",
      .error_message = "Approval failed — escalated to critical",
  };
}

}  // namespace

// The id is fixed, unlike the random ones of the other samples. The `meta` keys are part of a
// contract: the button reads `order`, and the refund rule reads `customer` and `amount`, so
// renaming one leaves a placeholder without its value.
Task demo_refund_task() {
  const Time now = now_ms();
  const Action copy_order{"copy-order", "Copy order ID", "copy", Json("#8841")};
  return {
      .id = "task-refund-8841",
      .title = "Approve refund for order #8841",
      .body =
          "The agent verified the order and policy. Approve to send the refund to billing — "
          "or snooze if you need to check first.",
      .source_id = "s-agent",
      .source_label = "AI Agent / MCP",
      .channel = "agent",
      .priority = "high",
      .status = "open",
      .created_at = now,
      .due_at = add_minutes(now, 6),
      .actions = {approve_refund_button(), copy_order, default_task_actions().back()},
      .meta = {{"amount", 74.5},
               {"customer", "Sample Customer"},
               {"demo", true},
               {"order", "#8841"}},
      .via = "seed",
  };
}

AppData first_run_content() {
  // Stamped with the current version, so `migrate_data` leaves this content as it is when
  // `Store::open` passes it through.
  AppData data{.sources = demo_sources(), .rules = demo_rules(), .version = current_data_version};
  const Time now = now_ms();
  for (const TaskSample& sample : task_samples()) {
    // `find_by_id` gives a pointer to the shared source, hence the two dereferences. It is null
    // for an unknown id, so each sample must name a source from `demo_sources`.
    data.tasks.emplace_back(demo_task(sample, **find_by_id(data.sources, sample.source_id), now));
  }
  data.tasks.emplace_back(demo_refund_task());
  return data;
}

}  // namespace orvi
