// The rules that the toolbar creates.

import type { Choice } from "../../lib/vocabulary";
import type { Rule } from "../../model";
import { defaultAction, defaultRequest, notify, setField } from "../../model/actionDefaults";

export const TEMPLATES: readonly Choice[] = [
  { value: "keyword", label: "Urgent keyword → critical" },
  { value: "button", label: "Webhook adds a custom button" },
  { value: "notify", label: "Webhook → toast notification" },
  { value: "ai", label: "AI triage (BYOK) → priority + summary" },
];

export function newRule(members: Partial<Rule> = {}): Rule {
  return {
    id: `rule-${crypto.randomUUID()}`,
    name: "New rule",
    enabled: true,
    event: "webhook.received",
    sourceId: null,
    match: "all",
    conditions: [],
    actions: [notify("{{task.title}}")],
    ...members,
  };
}

export function ruleFromTemplate(template: string): Rule {
  switch (template) {
    case "keyword":
      return newRule({
        name: "Urgent keyword → critical",
        match: "any",
        conditions: [
          { path: "payload.title", op: "contains", value: "urgent" },
          { path: "payload.body", op: "contains", value: "urgent" },
        ],
        actions: [setField("priority", "critical"), notify("Urgent item: {{task.title}}")],
      });
    case "button":
      return newRule({
        name: "Webhook adds a one-click approval button",
        actions: [
          {
            type: "add_button",
            action: {
              id: "send-api",
              label: "Send to API",
              type: "request",
              style: "primary",
              request: defaultRequest(),
              successMessage: "Sent to API",
              onSuccess: [setField("status", "done")],
              onError: [notify("Request failed — check Activity.")],
            },
          },
        ],
      });
    case "ai":
      return newRule({
        name: "AI triage → priority + summary",
        enabled: false,
        actions: [defaultAction("ai_decide")],
      });
    default:
      return newRule({
        name: "Webhook → toast notification",
        actions: [notify("New item from {{source.label}}: {{task.title}}")],
      });
  }
}
