/*
 * Builds the sample rules and the small engine steps they are made of, which the refund button
 * uses too. The rules are linked by event names: one adds a button that emits `task.acknowledged`,
 * and another answers that event by closing the task. In the same way `refund.approved`, sent by
 * the refund button, leads to a finance task. An event renamed on one side breaks its chain
 * without an error.
 */
#include "store/sample_content.h"

namespace orvi {
namespace {

// Both tests must hold: the post came in through the e-mail source, and its `vip` member is the
// Boolean true. The link's placeholder is filled from that post when the rule adds the button, not
// on the click.
Rule vip_email_rule() {
  const Action open_crm{
      .id = "open-crm",
      .label = "Open in CRM",
      .type = "open_url",
      .value = Json("https://crm.example.com/crm?q={{payload.from}}"),
      .style = "default",
  };
  return {
      .id = "r-vip-email",
      .name = "VIP email → critical",
      .event = "webhook.received",
      .source_id = "s-email",
      .conditions = {{"payload.vip", "equals", true}},
      .actions = {make_engine_set_field("priority", "critical"), make_engine_add_button(open_crm)},
  };
}

// With `match` set to "any", one hit in the four fields is enough. Case does not count: "URGENT:
// server down" matches "urgent". No source is named, so posts to all sources are checked.
Rule urgent_words_rule() {
  const Action acknowledge{
      .id = "ack",
      .label = "Acknowledge",
      .type = "emit",
      .style = "primary",
      .event = "task.acknowledged",
  };
  return {
      .id = "r-urgent-words",
      .name = "Urgent words → critical + Acknowledge button",
      .event = "webhook.received",
      .match = "any",
      .conditions = {{"payload.title", "contains", "urgent"},
                     {"payload.subject", "contains", "urgent"},
                     {"payload.body", "contains", "urgent"},
                     {"payload.text", "contains", "urgent"}},
      .actions = {make_engine_set_field("priority", "critical"),
                  make_engine_notify("Urgent → escalated: {{task.title}}"),
                  make_engine_add_button(acknowledge)},
  };
}

// Has no conditions, so each `task.acknowledged` event closes the task whose button sent it.
Rule acknowledge_rule() {
  return {
      .id = "r-ack-close",
      .name = "Acknowledge → mark done",
      .event = "task.acknowledged",
      .actions = {make_engine_set_field("status", "done"),
                  make_engine_notify("Acknowledged · {{task.title}}")},
  };
}

// Draws on two places: the order comes from the event's data, the customer and amount from the
// `meta` of the approved task. For the sample that gives "process refund #8841" and "€74.5".
Rule refund_approved_rule() {
  const EngineAction create_finance_task{
      .type = "create_task",
      .title = "Finance · process refund {{payload.order}}",
      .body =
          "Approved in Orvi for {{task.meta.customer}} — €{{task.meta.amount}}. "
          "Send the refund, then mark this done.",
      .priority = "normal",
      .channel = "manual",
      .due_in_minutes = Json(30),
  };
  return {
      .id = "r-refund-approved",
      .name = "Refund approved → create finance task",
      .event = "refund.approved",
      .actions = {make_engine_notify("Finance notified of refund {{payload.order}}."),
                  create_finance_task},
  };
}

}  // namespace

SharedList<Rule> demo_rules() {
  return {vip_email_rule(), urgent_words_rule(), acknowledge_rule(), refund_approved_rule()};
}

// `value` is JSON rather than text, so one step type can set fields of different kinds.
EngineAction make_engine_set_field(std::string field, Json value) {
  return {.type = "set_field", .field = std::move(field), .value = std::move(value)};
}

EngineAction make_engine_notify(std::string message) {
  return {.type = "notify", .message = std::move(message)};
}

EngineAction make_engine_add_button(Action button) {
  return {.type = "add_button", .action = std::move(button)};
}

}  // namespace orvi
