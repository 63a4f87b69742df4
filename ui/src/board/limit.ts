// The per-source card limit keeps one noisy source from burying the others in a due group.

import { groupBy } from "../lib/lists";
import { clamp } from "../lib/numbers";
import { readStored, writeStored } from "../lib/storage";
import type { Task } from "../model";

/** Sent on the window, with the new limit as its detail. */
export const BOARD_LIMIT_EVENT = "orvi:board-limit";

declare global {
  interface WindowEventMap {
    [BOARD_LIMIT_EVENT]: CustomEvent<number>;
  }
}

const DEFAULT_LIMIT = 10;

export function normalizeBoardLimit(value: string | number): number {
  const limit = String(value).trim() === "" ? Number.NaN : Number(value);
  return Number.isFinite(limit) ? clamp(Math.floor(limit), 3, 100) : DEFAULT_LIMIT;
}

export function readBoardLimit(): number {
  return normalizeBoardLimit(readStored("orvi-board-limit") ?? "");
}

export function writeBoardLimit(value: string | number): number {
  const limit = normalizeBoardLimit(value);
  writeStored("orvi-board-limit", String(limit));
  return limit;
}

export type HiddenCards = { sourceId: string; label: string; count: number };

export function limitPerSource(tasks: Task[], limit: number, expanded: ReadonlySet<string>) {
  const shownPerSource = normalizeBoardLimit(limit);
  const hiddenTasks = new Set<Task>();
  const hidden: HiddenCards[] = [];

  for (const [sourceId, own] of groupBy(tasks, (task) => task.sourceId)) {
    const rest = expanded.has(sourceId) ? [] : own.slice(shownPerSource);
    if (rest.length === 0) continue;
    for (const task of rest) hiddenTasks.add(task);
    hidden.push({ sourceId, label: own[0]?.sourceLabel || "Unknown source", count: rest.length });
  }
  return { visible: tasks.filter((task) => !hiddenTasks.has(task)), hidden };
}
