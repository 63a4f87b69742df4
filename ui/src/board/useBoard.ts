import { useEffect, useMemo, useState } from "preact/hooks";
import type { AppData } from "../model";
import { ALL_SOURCES, type Arrangement, arrange } from "./arrange";
import { BOARD_LIMIT_EVENT, readBoardLimit } from "./limit";
import { EMPTY_QUICK_TASK } from "./QuickAdd";

const CLOCK_INTERVAL = 15_000;

/** The time, renewed regularly and with each new copy of the data, which may be due from "now". */
function useClock(data: AppData | undefined): number {
  const [tick, setTick] = useState(0);
  useEffect(() => {
    const timer = setInterval(() => setTick((count) => count + 1), CLOCK_INTERVAL);
    return () => clearInterval(timer);
  }, []);
  // biome-ignore lint/correctness/useExhaustiveDependencies: they say when to read the clock
  return useMemo(Date.now, [tick, data]);
}

function useBoardLimit(): number {
  const [limit, setLimit] = useState(readBoardLimit);
  useEffect(() => {
    const onLimit = (event: CustomEvent<number>) => setLimit(event.detail);
    window.addEventListener(BOARD_LIMIT_EVENT, onLimit);
    return () => window.removeEventListener(BOARD_LIMIT_EVENT, onLimit);
  }, []);
  return limit;
}

const NOTHING_ARRANGED: Arrangement = {
  options: [],
  filter: ALL_SOURCES,
  groups: [],
  done: [],
  counts: { open: 0, overdue: 0, critical: 0 },
  next: undefined,
};

/**
 * The arrangement, or nothing arranged and why. The header and the strip count from it, and a
 * task that cannot be arranged must not take them, or the start, down with the board.
 */
function tryArrange(...args: Parameters<typeof arrange>): Arrangement & { failure?: unknown } {
  try {
    return arrange(...args);
  } catch (failure) {
    return { ...NOTHING_ARRANGED, failure };
  }
}

export type BoardState = ReturnType<typeof useBoard>;

/** The state of the board that outlives a visit to the studio. The root view holds it. */
export function useBoard(data: AppData | undefined) {
  const now = useClock(data);
  const limit = useBoardLimit();
  const [chosenFilter, setFilter] = useState(ALL_SOURCES);
  const [doneExpanded, setDoneExpanded] = useState(false);
  const [quickTask, setQuickTask] = useState(EMPTY_QUICK_TASK);

  const arrangement = useMemo(
    () => tryArrange(data?.tasks ?? [], data?.sources ?? [], chosenFilter, now),
    [data, chosenFilter, now],
  );

  return {
    ...arrangement,
    now,
    limit,
    setFilter,
    doneExpanded,
    setDoneExpanded,
    quickTask,
    setQuickTask,
  };
}
