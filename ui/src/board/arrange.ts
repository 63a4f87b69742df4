import { groupBy } from "../lib/lists";
import { compareNumbers } from "../lib/numbers";
import { PRIORITIES } from "../lib/vocabulary";
import type { Source, Task } from "../model";
import { DUE_GROUPS, type DueGroupKey, groupForDue } from "./due";

export const ALL_SOURCES = "all";

export type FilterOption = { id: string; label: string; count: number };
export type DueGroup = { key: DueGroupKey; label: string; tasks: Task[] };
export type TaskCounts = { open: number; overdue: number; critical: number };

/** What the board, the header and the strip show of the tasks at one moment. */
export type Arrangement = {
  options: FilterOption[];
  /** The filter in force, which is "all" while the chosen source has no open task. */
  filter: string;
  groups: DueGroup[];
  done: Task[];
  counts: TaskCounts;
  next: Task | undefined;
};

const isOpen = (task: Task) => task.status !== "done";
const dueTime = (task: Task) => task.dueAt ?? Number.POSITIVE_INFINITY;

function priorityRank({ priority }: Task): number {
  return PRIORITIES.indexOf(PRIORITIES.includes(priority) ? priority : "normal");
}

/** Earliest due first, then the most pressing, then the newest. */
export function compareTasks(a: Task, b: Task): number {
  return (
    compareNumbers(dueTime(a), dueTime(b)) ||
    priorityRank(a) - priorityRank(b) ||
    compareNumbers(b.createdAt, a.createdAt)
  );
}

function latestDoneFirst(a: Task, b: Task): number {
  return compareNumbers(b.doneAt ?? 0, a.doneAt ?? 0);
}

function filterOptions(tasks: Task[], sources: Source[]): FilterOption[] {
  const open = tasks.filter(isOpen);
  const perSource = [...groupBy(open, (task) => task.sourceId)].map(([id, { length }]) => ({
    id,
    label: sources.find((source) => source.id === id)?.label || id,
    count: length,
  }));
  return [{ id: ALL_SOURCES, label: "All", count: open.length }, ...perSource];
}

function dueGroups(open: Task[], now: number): DueGroup[] {
  const byKey = groupBy(open, (task) => groupForDue(task.dueAt, now));
  return DUE_GROUPS.flatMap((group) => {
    const tasks = byKey.get(group.key);
    return tasks ? [{ ...group, tasks: tasks.sort(compareTasks) }] : [];
  });
}

function earliestDue(open: Task[]): Task | undefined {
  const dated = open.filter((task) => task.dueAt != null);
  if (dated.length === 0) return undefined;
  return dated.reduce((first, task) => (dueTime(task) < dueTime(first) ? task : first));
}

export function arrange(
  tasks: Task[],
  sources: Source[],
  chosen: string,
  now: number,
): Arrangement {
  const options = filterOptions(tasks, sources);
  const filter = options.some((option) => option.id === chosen) ? chosen : ALL_SOURCES;
  const shown = tasks.filter((task) => filter === ALL_SOURCES || task.sourceId === filter);
  const open = shown.filter(isOpen);

  return {
    options,
    filter,
    groups: dueGroups(open, now),
    done: shown.filter((task) => !isOpen(task)).sort(latestDoneFirst),
    counts: {
      open: open.length,
      overdue: open.filter((task) => dueTime(task) < now).length,
      critical: open.filter((task) => task.priority === "critical").length,
    },
    next: earliestDue(open),
  };
}
