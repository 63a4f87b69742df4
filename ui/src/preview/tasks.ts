import { MINUTE } from "../lib/format";
import { jsonText } from "../lib/json";
import { defaultButtons, PRIORITIES } from "../lib/vocabulary";
import type { Json, Source, Task } from "../model";
import { asNumber } from "./templates";

/** An open task of the user's own, apart from what `members` says. */
export function newTask(members: Partial<Task> & { title: string }): Task {
  return {
    id: crypto.randomUUID(),
    body: "",
    sourceId: "manual",
    sourceLabel: "Manual",
    channel: "manual",
    priority: "normal",
    status: "open",
    createdAt: Date.now(),
    actions: defaultButtons(),
    meta: {},
    ...members,
  };
}

export function fromSource({ id, label, channel }: Source) {
  return { sourceId: id, sourceLabel: label, channel };
}

export function dueIn(minutes: Json | undefined): number | undefined {
  const count = asNumber(minutes);
  return count === undefined ? undefined : Date.now() + count * MINUTE;
}

export function setStatus(task: Task, status: string): void {
  task.status = status;
  task.doneAt = status === "done" ? Date.now() : null;
}

export function setField(task: Task, field: string, value: Json): void {
  const text = jsonText(value);
  if (field === "dueInMinutes") task.dueAt = dueIn(value) ?? task.dueAt;
  else if (field === "dueAt") task.dueAt = asNumber(value);
  else if (field === "status") setStatus(task, text);
  else if (field === "priority" && PRIORITIES.includes(text)) task.priority = text;
  else if (field === "channel" || field === "title" || field === "body") task[field] = text;
  task.updatedAt = Date.now();
}
