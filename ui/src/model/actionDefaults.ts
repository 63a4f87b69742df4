// What a newly added action starts with.

import type { EngineAction, HttpSpec } from "./records";

const TRIAGE_INSTRUCTIONS =
  "You triage incoming work for a busy founder. Reply with one strict JSON object only: " +
  '{"decision":"now|delegate|schedule|ignore","priority":"critical|high|normal|low",' +
  '"summary":"...","reason":"..."}';

const TRIAGE_PROMPT = [
  "Incoming item:",
  "Title: {{task.title}}",
  "Body: {{task.body}}",
  "Payload: {{payload}}",
  "",
  "Decide how to handle it.",
].join("\n");

export function setField(field: string, value: string): EngineAction {
  return { type: "set_field", field, value };
}

export function notify(message: string): EngineAction {
  return { type: "notify", message };
}

export function defaultRequest(): HttpSpec {
  return {
    method: "POST",
    url: "https://example.com/hook",
    headers: { "Content-Type": "application/json" },
    body: { task: "{{task.id}}", title: "{{task.title}}" },
  };
}

export function defaultAction(type: string): EngineAction {
  switch (type) {
    case "set_field":
      return setField("priority", "high");
    case "create_task":
      return {
        type,
        title: "Follow-up: {{task.title}}",
        body: "",
        priority: "normal",
        channel: "manual",
        dueInMinutes: 30,
      };
    case "notify":
      return notify("{{task.title}}");
    case "emit_event":
      return { type, event: "custom.event", data: {} };
    case "http_request":
      return { type, request: defaultRequest() };
    case "ai_decide":
      return {
        type,
        system: TRIAGE_INSTRUCTIONS,
        prompt: TRIAGE_PROMPT,
        onSuccess: [
          setField("priority", "{{response.priority}}"),
          notify("AI: {{response.summary}}"),
        ],
        onError: [notify("AI decision failed — check Settings → AI decisions")],
      };
    case "add_button":
      return {
        type,
        action: {
          id: `btn-${crypto.randomUUID().slice(0, 8)}`,
          label: "New button",
          type: "request",
          style: "primary",
          request: defaultRequest(),
          successMessage: "Request sent",
          onSuccess: [],
          onError: [],
        },
      };
    default:
      return { type, message: "New action" };
  }
}
