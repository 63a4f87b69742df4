// The preview's changes to the data that take more than a line.

import { defaultButtons } from "../lib/vocabulary";
import type { AppData, RuleInput, SourceInput, TaskInput, TaskPatch } from "../model";
import { Engine } from "./engine";
import { newSource } from "./sources";
import { dueIn, fromSource, newTask } from "./tasks";

export function createTask(data: AppData, input: TaskInput): void {
  const title = input.title || "Untitled task";
  const priority = input.priority || "normal";
  const dueAt = input.dueAt ?? dueIn(input.dueInMinutes);
  const task = newTask({ title, priority, dueAt, body: input.body ?? "" });
  data.tasks.unshift(task);
  new Engine(data).raise({
    kind: "task.created",
    taskId: task.id,
    payload: { title, priority },
    depth: 0,
  });
}

export function updateTask(data: AppData, id: string, patch: TaskPatch): void {
  const task = data.tasks.find((candidate) => candidate.id === id);
  if (!task) return;
  Object.assign(task, patch, { updatedAt: Date.now() });
  if (patch.status) task.doneAt = patch.status === "done" ? (task.doneAt ?? Date.now()) : null;
}

export function saveSource(data: AppData, input: SourceInput): void {
  const known = data.sources.find(({ id }) => id === input.id);
  if (known) {
    Object.assign(known, input);
    return;
  }
  const { id: _id, token: _token, actions, ...members } = input;
  data.sources.push(
    newSource({ ...members, actions: actions?.length ? actions : defaultButtons() }),
  );
}

export function testSource(data: AppData, sourceId: string): void {
  const source = data.sources.find(({ id }) => id === sourceId);
  if (!source) return;
  const message = {
    title: `Webhook test → ${source.label}`,
    body: "Triggered from Orvi to prove this source and its rules work end-to-end.",
    priority: "high",
  };
  const task = newTask({
    ...message,
    ...fromSource(source),
    dueAt: dueIn(10),
    actions: source.actions.length > 0 ? structuredClone(source.actions) : defaultButtons(),
    via: "webhook",
  });
  data.tasks.unshift(task);
  const payload = { ...message, dueInMinutes: 10 };
  new Engine(data).raise({
    kind: "webhook.received",
    sourceId,
    taskId: task.id,
    payload,
    depth: 0,
  });
}

/** Members that the input lacks keep their saved values, as the enable switch relies on. */
export function saveRule(data: AppData, input: RuleInput): void {
  const known = data.rules.find(({ id }) => id === input.id);
  const merged = { ...known, ...input };
  const rule = {
    ...merged,
    id: merged.id || crypto.randomUUID(),
    name: merged.name?.trim() || "Untitled rule",
    enabled: merged.enabled ?? true,
    event: merged.event?.trim() || "*",
    sourceId: merged.sourceId === "any" ? null : (merged.sourceId ?? null),
    match: merged.match === "any" ? "any" : "all",
    conditions: merged.conditions ?? [],
    actions: merged.actions ?? [],
  };
  if (known) Object.assign(known, rule);
  else data.rules.push(rule);
}

/** Rules that are not listed come first. */
export function reorderRules(data: AppData, ids: string[]): void {
  data.rules.sort((a, b) => ids.indexOf(a.id) - ids.indexOf(b.id));
}
