import { Icon } from "../components/Icon";
import { WindowedList } from "../components/WindowedList";
import type { Task } from "../model";
import { CARD_HEIGHT, TaskCard, taskKey } from "./TaskCard";
import type { TaskHandlers } from "./taskHandlers";

type Props = {
  tasks: Task[];
  now: number;
  expanded: boolean;
  onExpand: (expanded: boolean) => void;
  handlers: TaskHandlers;
};

export function DoneSection({ tasks, now, expanded, onExpand, handlers }: Props) {
  return (
    <section class="group" aria-label="Done">
      <button
        type="button"
        class="group-head as-button"
        aria-expanded={expanded}
        onClick={() => onExpand(!expanded)}
      >
        <span class="group-dot g-done" />
        <h2 class="section-title">Done</h2>
        <span class="group-count count">{tasks.length}</span>
        <Icon name={expanded ? "chevronDown" : "chevronRight"} size={15} />
      </button>
      {expanded && (
        <WindowedList items={tasks} keyOf={taskKey} estimate={CARD_HEIGHT}>
          {(task) => <TaskCard key={task.id} task={task} now={now} handlers={handlers} />}
        </WindowedList>
      )}
    </section>
  );
}
