// The page's copy of the back end's vocabularies, each in the order in which it is offered.

import type { Action, Settings } from "../model";

export type Choice<Value extends string = string> = { value: Value; label: string };

/** The label of a value, or the value itself when the list does not know it. */
export function labelOf(choices: readonly Choice[], value: string): string {
  return choices.find((choice) => choice.value === value)?.label ?? value;
}

/** Choices that are shown as their own values. */
export function plainChoices(values: readonly string[]): Choice[] {
  return values.map((value) => ({ value, label: value }));
}

export const DOCK_EDGES: readonly Choice[] = [
  { value: "right", label: "Right edge" },
  { value: "left", label: "Left edge" },
  { value: "top", label: "Top edge" },
  { value: "bottom", label: "Bottom edge" },
];

export const CHANNELS: readonly Choice[] = [
  { value: "call", label: "Call" },
  { value: "email", label: "Email" },
  { value: "whatsapp", label: "WhatsApp" },
  { value: "chat", label: "Colleague" },
  { value: "agent", label: "Agent / MCP" },
  { value: "manual", label: "Manual" },
  { value: "other", label: "Other" },
];

/** Most pressing first. */
export const PRIORITIES: readonly string[] = ["critical", "high", "normal", "low"];
export const PRIORITY_CHOICES = plainChoices(PRIORITIES);

export const TRIGGER_EVENTS: readonly Choice[] = [
  { value: "webhook.received", label: "Webhook received" },
  { value: "interaction.clicked", label: "Button clicked" },
  { value: "http.response", label: "HTTP response" },
  { value: "task.created", label: "Task created" },
  { value: "*", label: "Any event" },
];

export const OPERATORS: readonly Choice[] = [
  { value: "equals", label: "equals" },
  { value: "not_equals", label: "does not equal" },
  { value: "contains", label: "contains" },
  { value: "not_contains", label: "does not contain" },
  { value: "starts_with", label: "starts with" },
  { value: "ends_with", label: "ends with" },
  { value: "gt", label: ">" },
  { value: "gte", label: "≥" },
  { value: "lt", label: "<" },
  { value: "lte", label: "≤" },
  { value: "in", label: "is one of" },
  { value: "exists", label: "exists" },
  { value: "not_exists", label: "is missing" },
];

export const RULE_ACTION_TYPES: readonly (Choice & { hint: string })[] = [
  {
    value: "set_field",
    label: "Set field",
    hint: "Change the task: priority, status, title, body, due…",
  },
  { value: "add_button", label: "Add button", hint: "Attach a new action button to the card" },
  { value: "create_task", label: "Create task", hint: "Spawn a follow-up task" },
  { value: "notify", label: "Notify", hint: "Show a toast in Orvi" },
  {
    value: "emit_event",
    label: "Emit event",
    hint: "Fire a custom event that other rules can listen to",
  },
  {
    value: "http_request",
    label: "HTTP request",
    hint: "Call an API, then run success / error follow-ups",
  },
  {
    value: "ai_decide",
    label: "AI decision",
    hint: "Ask your LLM (BYOK) for a JSON decision, then branch",
  },
];

/** The buttons that a user can create; `channel_action` ones come only with posted tasks. */
export const BUTTON_TYPES: readonly Choice[] = [
  { value: "request", label: "Send HTTP request" },
  { value: "emit", label: "Emit custom event" },
  { value: "done", label: "Mark done" },
  { value: "snooze", label: "Snooze" },
  { value: "copy", label: "Copy text" },
  { value: "open_url", label: "Open URL" },
  { value: "open_path", label: "Open file or folder" },
];

/** How far the consequences of a click on a task button reach. */
export const BUTTON_EFFECTS = {
  card: { label: "Card only", hint: "Changes only this card in Orvi", glyph: "✓" },
  link: { label: "Opens outside", hint: "Opens a link or local path outside Orvi", glyph: "↗" },
  external: { label: "Sends data", hint: "Sends data to an external service or event", glyph: "⇢" },
  origin: {
    label: "Channel action",
    hint: "Changes the source system, not just this card",
    glyph: "⇄",
  },
};

export type ButtonEffect = keyof typeof BUTTON_EFFECTS;

export function buttonEffect(type: string): ButtonEffect {
  switch (type) {
    case "channel_action":
      return "origin";
    case "request":
    case "emit":
      return "external";
    case "open_url":
    case "open_path":
      return "link";
    default:
      return "card";
  }
}

export function defaultButtons(): Action[] {
  return [
    { id: "done", label: "Done", type: "done" },
    { id: "snooze15", label: "Snooze 15m", type: "snooze", value: 15 },
  ];
}

export const DEFAULT_SETTINGS: Readonly<Settings> = {
  webhookPort: 4321,
  alwaysOnTop: true,
  dockEdge: "right",
  toggleShortcut: "CommandOrControl+Shift+Space",
  collapsedThickness: 18,
  collapsedLength: 230,
  windowMode: "edge",
  aiBaseUrl: "https://api.openai.com/v1",
  aiModel: "gpt-4o-mini",
  aiApiKey: "",
  relayEnabled: false,
  relayUrl: "",
  relayChannel: "alpha",
  relayToken: "",
};
