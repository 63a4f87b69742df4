import { useMemo, useRef } from "preact/hooks";
import type { Confirm } from "../components/useConfirm";
import type { AppData } from "../model";
import type { Operations } from "../state/operations";
import "./Board.css";
import { ChannelFilter } from "./ChannelFilter";
import { DoneSection } from "./DoneSection";
import { DueGroupSection } from "./DueGroupSection";
import { EmptyBoard } from "./EmptyBoard";
import { QuickAdd } from "./QuickAdd";
import { StatusLine } from "./StatusLine";
import { createTaskHandlers } from "./taskHandlers";
import type { BoardState } from "./useBoard";

type Props = {
  data: AppData;
  board: BoardState;
  operations: Operations;
  confirm: Confirm;
  onOpenStudio: () => void;
};

export function Board({ data, board, operations, confirm, onOpenStudio }: Props) {
  const { groups, done, options, now } = board;
  const handlers = useMemo(() => createTaskHandlers(operations, confirm), [operations, confirm]);
  const taskCount = data.tasks.length;
  const latestCount = useRef(taskCount);
  latestCount.current = taskCount;
  // Shown by the board's error boundary, in the board's place.
  if (board.failure !== undefined) throw board.failure;

  return (
    <main>
      <StatusLine
        counts={board.counts}
        next={board.next}
        onDeleteAll={
          taskCount > 0 ? () => handlers.onDeleteAll(() => latestCount.current) : undefined
        }
      />
      {options.length > 1 && (
        <ChannelFilter options={options} selected={board.filter} onChange={board.setFilter} />
      )}
      <div class="scroll scroll-area">
        {groups.map((group) => (
          <DueGroupSection
            key={group.key}
            group={group}
            now={now}
            limit={board.limit}
            handlers={handlers}
          />
        ))}
        {groups.length === 0 && (
          <EmptyBoard
            isNew={data.rules.length === 0 && data.sources.length === 0}
            onOpenStudio={onOpenStudio}
          />
        )}
        {done.length > 0 && (
          <DoneSection
            tasks={done}
            now={now}
            expanded={board.doneExpanded}
            onExpand={board.setDoneExpanded}
            handlers={handlers}
          />
        )}
      </div>
      <QuickAdd task={board.quickTask} onChange={board.setQuickTask} onAdd={operations.addTask} />
    </main>
  );
}
