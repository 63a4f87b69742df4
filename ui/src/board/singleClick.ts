/**
 * Runs `work` for a click, but not for the second click of a double click: the card under the
 * pointer may have moved on (the next one slides into place after Done), or the first click's work
 * may be done already. Clicks further apart than the desktop's double-click time, and buttons
 * pressed by key, each run.
 */
export const singleClick =
  (work: () => unknown) =>
  ({ detail }: MouseEvent) => {
    if (detail <= 1) work();
  };
