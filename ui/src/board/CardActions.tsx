import { useState } from "preact/hooks";
import { Icon } from "../components/Icon";
import { IconButton } from "../components/IconButton";
import { useBusy } from "../hooks/useBusy";
import type { Action, Task } from "../model";
import { ActionButton } from "./ActionButton";
import { singleClick } from "./singleClick";
import type { TaskHandlers } from "./taskHandlers";

const isChannelAction = (action: Action) => action.type === "channel_action";

/** A card's buttons, of which only one runs at a time. */
export function CardActions({ task, handlers }: { task: Task; handlers: TaskHandlers }) {
  const [busy, run] = useBusy();
  const [clickedId, setClickedId] = useState<string>();

  const click = (action: Action) =>
    run(() => {
      setClickedId(action.id);
      return handlers.onAction(task, action);
    });

  const group = (label: string, labelClass: string, actions: Action[]) =>
    actions.length > 0 && (
      <div class="action-group">
        <span class={`${labelClass} truncate`} dir="auto">
          {label}
        </span>
        {actions.map((action) => (
          <ActionButton
            key={action.id}
            action={action}
            pending={busy && action.id === clickedId}
            disabled={busy}
            onClick={singleClick(() => click(action))}
          />
        ))}
      </div>
    );

  return (
    <div class="card-actions">
      {task.status === "done" ? (
        <span class="done-tag">
          <Icon name="check" size={13} stroke={2.2} />
          Completed
        </span>
      ) : (
        <div class="action-groups">
          {group(
            "Orvi",
            "action-group-label",
            task.actions.filter((action) => !isChannelAction(action)),
          )}
          {group(
            task.sourceLabel,
            "action-group-label channel-action-label",
            task.actions.filter(isChannelAction),
          )}
        </div>
      )}
      <IconButton
        tiny
        danger
        icon="trash"
        title="Delete task"
        label={`Delete task ${task.title}`}
        onClick={singleClick(() => handlers.onDelete(task))}
      />
    </div>
  );
}
