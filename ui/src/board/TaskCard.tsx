import { useMemo } from "preact/hooks";
import { ChannelChip } from "../components/ChannelChip";
import { ErrorBoundary } from "../components/ErrorBoundary";
import { classes, variantClass } from "../lib/classes";
import { cycleNext } from "../lib/lists";
import { PRIORITIES } from "../lib/vocabulary";
import type { Task } from "../model";
import { CardActions } from "./CardActions";
import { CardMeta } from "./CardMeta";
import { type DueLabel, dueLabel } from "./due";
import { singleClick } from "./singleClick";
import "./TaskCard.css";
import type { TaskHandlers } from "./taskHandlers";

/** About the height of a card with one line of title and its buttons, in pixels. */
export const CARD_HEIGHT = 100;

export const taskKey = (task: Task) => task.id;

type Props = {
  task: Task;
  now: number;
  handlers: TaskHandlers;
};

/** A task that cannot be drawn says so in its place, and leaves the others be. */
export function TaskCard(props: Props) {
  return (
    <ErrorBoundary what="This task" retryOn={props.task}>
      <CardContent {...props} />
    </ErrorBoundary>
  );
}

/** Every reload brings new objects for all tasks; a card is redrawn only if it would differ. */
function CardContent({ task, now, handlers }: Props) {
  const due = dueLabel(task.dueAt, now);
  const content = JSON.stringify([task, due]);
  // biome-ignore lint/correctness/useExhaustiveDependencies: `content` stands for task and due
  return useMemo(() => drawCard(task, due, handlers), [content, handlers]);
}

function drawCard(task: Task, due: DueLabel, handlers: TaskHandlers) {
  const { priority } = task;
  const nextPriority = cycleNext(PRIORITIES, priority);

  return (
    <article
      class={classes("card", variantClass("pri", priority), task.status === "done" && "is-done")}
    >
      <div class="card-top">
        <ChannelChip channel={task.channel} title={task.sourceLabel} />
        <div class="card-titles grow">
          <h3 class="card-title selectable" dir="auto">
            {task.title}
          </h3>
          <CardMeta task={task} due={due} />
        </div>
        <button
          type="button"
          class={classes("prio-chip truncate", variantClass("prio", priority))}
          title={`Click to change priority to ${nextPriority}`}
          aria-label={`Priority: ${priority}. Activate to change to ${nextPriority}.`}
          onClick={singleClick(() => handlers.onCyclePriority(task))}
        >
          {priority}
        </button>
        <span class="visually-hidden" aria-live="polite">
          Priority is {priority}
        </span>
      </div>
      {task.body && (
        <p class="card-body selectable" dir="auto">
          {task.body}
        </p>
      )}
      <CardActions task={task} handlers={handlers} />
    </article>
  );
}
