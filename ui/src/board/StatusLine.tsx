import { Button } from "../components/Button";
import { Icon } from "../components/Icon";
import type { Task } from "../model";
import type { TaskCounts } from "./arrange";

type Props = {
  counts: TaskCounts;
  next: Task | undefined;
  /** Absent while there is nothing to delete. */
  onDeleteAll: (() => void) | undefined;
};

export function StatusLine({ counts: { open, overdue }, next, onDeleteAll }: Props) {
  return (
    <div class="strip">
      {overdue > 0 ? (
        <span class="strip-item danger">
          <Icon name="alert" size={13} stroke={2} /> {overdue} overdue
        </span>
      ) : (
        <span class="strip-item ok">
          <Icon name="check" size={13} stroke={2.2} /> On track
        </span>
      )}
      <span class="strip-item">{open - overdue} upcoming</span>
      {next && (
        <span class="strip-next truncate" title={next.title}>
          Next: <bdi>{next.title}</bdi>
        </span>
      )}
      {onDeleteAll && (
        <Button small variant="ghost" class="strip-clear" onClick={onDeleteAll}>
          Delete all
        </Button>
      )}
    </div>
  );
}
