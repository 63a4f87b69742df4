import { useState } from "preact/hooks";
import { IconButton } from "../components/IconButton";
import { WindowedList } from "../components/WindowedList";
import type { DueGroup } from "./arrange";
import { limitPerSource } from "./limit";
import { CARD_HEIGHT, TaskCard, taskKey } from "./TaskCard";
import type { TaskHandlers } from "./taskHandlers";

type Props = {
  group: DueGroup;
  now: number;
  limit: number;
  handlers: TaskHandlers;
};

export function DueGroupSection({ group, now, limit, handlers }: Props) {
  const [expanded, setExpanded] = useState(new Set<string>());
  const { visible, hidden } = limitPerSource(group.tasks, limit, expanded);

  return (
    <section class="group" aria-label={group.label}>
      <div class="group-head">
        <span class={`group-dot g-${group.key}`} />
        <h2 class="section-title">{group.label}</h2>
        <span class="group-count count">{group.tasks.length}</span>
      </div>
      <WindowedList items={visible} keyOf={taskKey} estimate={CARD_HEIGHT}>
        {(task) => <TaskCard key={task.id} task={task} now={now} handlers={handlers} />}
      </WindowedList>
      {hidden.map(({ sourceId, label, count }) => (
        <div key={sourceId} class="group-more-row">
          <button
            type="button"
            class="group-more truncate"
            onClick={() => setExpanded(new Set(expanded).add(sourceId))}
          >
            Show {count} more from <bdi>{label}</bdi>
          </button>
          <IconButton
            tiny
            danger
            icon="trash"
            iconSize={12}
            title={`Delete all tasks from ${label}`}
            onClick={() => handlers.onClearSource(sourceId, label)}
          />
        </div>
      ))}
    </section>
  );
}
