import { useCallback, useRef, useState } from "preact/hooks";

/**
 * One piece of work at a time. `run` ignores a call while earlier work is under way, even a second
 * click before the next render, and passes the work's failure on.
 */
export function useBusy(): [busy: boolean, run: (work: () => Promise<unknown>) => Promise<void>] {
  const [busy, setBusy] = useState(false);
  const underWay = useRef(false);

  const run = useCallback(async (work: () => Promise<unknown>) => {
    if (underWay.current) return;
    underWay.current = true;
    setBusy(true);
    try {
      await work();
    } finally {
      underWay.current = false;
      setBusy(false);
    }
  }, []);

  return [busy, run];
}
