import { MINUTE } from "../lib/format";
import { jsonText } from "../lib/json";
import type { Action, AppData, Json, Task } from "../model";
import { Engine, type RuleEvent } from "./engine";
import { setStatus } from "./tasks";
import { asNumber, renderText, renderValue } from "./templates";

type Click = { engine: Engine; task: Task; button: Action; event: RuleEvent };

/** A button that a rule added was filled in then; what it brings is not filled in again. */
function fillIn({ engine, button, event }: Click) {
  const context = engine.context(event);
  return {
    text: (template: Json | undefined) =>
      button.rendered ? jsonText(template) : renderText(template, context),
    value: (value: Json | undefined) =>
      button.rendered ? (value ?? null) : renderValue(value, context),
  };
}

export async function copyToClipboard(text: string): Promise<null> {
  await navigator.clipboard?.writeText(text).catch(console.warn);
  return null;
}

export function openInNewWindow(url: string): null {
  window.open(url, "_blank", "noopener");
  return null;
}

function snooze(task: Task, minutes: number): string {
  task.dueAt = Math.max(task.dueAt ?? 0, Date.now()) + minutes * MINUTE;
  setStatus(task, "open");
  return `Snoozed ${minutes}m`;
}

function sendRequest(click: Click): string {
  const { engine, button, event } = click;
  if (!button.request) return "This button has no request configured";
  const fill = fillIn(click);
  const answer = engine.send(button.request, button, event, button.rendered);
  engine.raise({ ...event, kind: "http.response", payload: answer });
  const message = fill.text(answer.ok ? button.successMessage : button.errorMessage);
  if (message.trim()) return message;
  return `Request ${answer.ok ? "sent" : "failed"} · HTTP ${answer.status}`;
}

function emitEvent(click: Click): string {
  const { engine, button, event } = click;
  const fill = fillIn(click);
  const kind = fill.text(button.event).trim();
  if (!kind) return "This button has no event configured";
  engine.raise({ ...event, kind, payload: fill.value(button.data ?? {}) });
  return `Event sent · ${kind}`;
}

function perform(click: Click): string {
  const { task, button } = click;
  const value = fillIn(click).text(button.value);
  switch (button.type) {
    case "done":
      setStatus(task, "done");
      return "Marked done";
    case "snooze":
      return snooze(task, Math.max(0, asNumber(value) ?? 15));
    case "copy":
      copyToClipboard(value);
      return "Copied";
    case "open_url":
      openInNewWindow(value);
      return "Opened link";
    case "request":
      return sendRequest(click);
    case "emit":
      return emitEvent(click);
    default:
      return `Unsupported action “${button.type}”`;
  }
}

/** Runs the rules for the click and then the button itself. Answers the toast. */
export function clickButton(data: AppData, taskId: string, buttonId: string): string {
  const task = data.tasks.find(({ id }) => id === taskId);
  const button = task?.actions.find(({ id }) => id === buttonId);
  if (!task || !button) return "Task or action no longer exists";

  const engine = new Engine(data);
  const event: RuleEvent = {
    kind: "interaction.clicked",
    sourceId: task.sourceId,
    taskId,
    action: button,
    payload: button.captured ?? {},
    depth: 0,
  };
  if (button.data != null) event.payload = renderValue(button.data, engine.context(event));
  engine.raise(event);

  const toast = perform({ engine, task, button, event: { ...event, depth: 1 } });
  if (button.type !== "done" && button.type !== "snooze") task.updatedAt = Date.now();
  engine.log("action", `${button.label || "Button"} clicked`, button.type);
  return toast;
}
