import type { Confirm } from "../components/useConfirm";
import { isolate } from "../lib/format";
import type { Task } from "../model";
import type { Operations } from "../state/operations";

export type TaskHandlers = ReturnType<typeof createTaskHandlers>;

/** What the board's controls do. Every deletion asks first. */
export function createTaskHandlers(operations: Operations, confirm: Confirm) {
  function confirmDeletion(
    title: string,
    subject: () => string,
    confirmLabel: string,
    run: () => void,
  ) {
    const message = () => `${subject()} will be permanently deleted. This cannot be undone.`;
    confirm({ title, message, confirmLabel }, run);
  }

  return {
    onAction: operations.runAction,
    onCyclePriority: operations.cyclePriority,

    onDelete: (task: Task) =>
      confirmDeletion(
        "Delete task?",
        () => `“${isolate(task.title)}”`,
        "Delete task",
        () => operations.deleteTask(task.id),
      ),

    /** The count is read while the question is open, as tasks may arrive meanwhile. */
    onDeleteAll: (count: () => number) =>
      confirmDeletion(
        "Delete all tasks?",
        () => `All ${count()} tasks`,
        "Delete all tasks",
        operations.deleteAllTasks,
      ),

    onClearSource: (sourceId: string, label: string) =>
      confirmDeletion(
        "Delete tasks from this source?",
        () => `All tasks from “${isolate(label)}”`,
        "Delete tasks",
        () => operations.deleteTasksBySource(sourceId),
      ),
  };
}
