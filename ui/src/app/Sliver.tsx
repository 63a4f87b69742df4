import type { TaskCounts } from "../board/arrange";
import { classes, variantClass } from "../lib/classes";
import { formatShortcut } from "../lib/format";
import "./Sliver.css";
import { type StripHandlers, useStripDrag } from "./useStripDrag";

type Props = StripHandlers & {
  counts: TaskCounts;
  edge: string;
  shortcut: string;
};

function describe({ open, overdue, critical }: TaskCounts, shortcut: string): string {
  const parts = [`Open Orvi: ${open} open`];
  if (overdue > 0) parts.push(`, ${overdue} overdue`);
  if (critical > 0) parts.push(`, ${critical} critical`);
  if (shortcut) parts.push(`. Shortcut ${shortcut}`);
  return parts.join("");
}

/** The collapsed panel: one button that fills a thin window at the screen's edge. */
export function Sliver({ counts, edge, shortcut, ...handlers }: Props) {
  const pointerHandlers = useStripDrag(handlers);
  const { open, overdue, critical } = counts;

  return (
    <button
      type="button"
      class={classes(
        "sliver",
        variantClass("edge", edge),
        (edge === "top" || edge === "bottom") && "horizontal",
        overdue > 0 ? "has-overdue" : critical > 0 && "has-critical",
      )}
      title="Click to open · Drag to move to another edge"
      aria-label={describe(counts, shortcut)}
      {...pointerHandlers}
    >
      <span class="sliver-badge" data-digits={String(open).length}>
        {open}
      </span>
      <span class="sliver-label">ORVI</span>
      {shortcut && <kbd class="sliver-hint truncate">{formatShortcut(shortcut)}</kbd>}
      <span class="sliver-pulse" />
    </button>
  );
}
