import type { Task } from "../model";

/**
 * Makes the function that is shown each new copy of the task list and answers whether to sound:
 * for an open task that is new, or that has become due. Each due time of a task sounds once, and
 * nothing in the first copy does.
 */
export function createAlertDetector(): (tasks: Task[], now: number) => boolean {
  let previousIds: Set<string> | undefined;
  const alertedDueKeys = new Set<string>();

  return (tasks, now) => {
    const open = tasks.filter((task) => task.status !== "done");
    const dueKeys = open
      .filter(({ dueAt }) => dueAt != null && dueAt <= now)
      .map(({ id, dueAt }) => `${id}:${dueAt}`)
      .filter((key) => !alertedDueKeys.has(key));
    for (const key of dueKeys) alertedDueKeys.add(key);

    const known = previousIds;
    previousIds = new Set(tasks.map((task) => task.id));
    if (!known) return false;
    return dueKeys.length > 0 || open.some((task) => !known.has(task.id));
  };
}
