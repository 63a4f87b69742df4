import {
  beyondDates,
  DAY,
  dateFormat,
  formatClock,
  formatDuration,
  HOUR,
  MINUTE,
} from "../lib/format";

export const DUE_GROUPS = [
  { key: "overdue", label: "Overdue" },
  { key: "now", label: "Next 10 minutes" },
  { key: "soon", label: "Next hour" },
  { key: "later", label: "Later" },
  { key: "anytime", label: "Anytime" },
] as const;

export type DueGroupKey = (typeof DUE_GROUPS)[number]["key"];

type DueAt = number | null | undefined;

export function groupForDue(dueAt: DueAt, now: number): DueGroupKey {
  if (dueAt == null) return "anytime";
  if (dueAt < now) return "overdue";
  if (dueAt <= now + 10 * MINUTE) return "now";
  return dueAt <= now + HOUR ? "soon" : "later";
}

export type DueLabel = {
  text: string;
  tone: "overdue" | "soon" | "later" | "none";
};

const DUE_NOW_MARGIN = 45_000;
const formatDay = dateFormat({ day: "numeric", month: "short" });

/** A time beyond every date is no matter of minutes or days. */
const FAR_DUE: Record<"future" | "past", DueLabel> = {
  future: { text: "in the far future", tone: "later" },
  past: { text: "long overdue", tone: "overdue" },
};

export function dueLabel(dueAt: DueAt, now: number): DueLabel {
  if (dueAt == null) return { text: "No deadline", tone: "none" };
  const beyond = beyondDates(dueAt);
  if (beyond) return FAR_DUE[beyond];

  const left = dueAt - now;
  if (Math.abs(left) < DUE_NOW_MARGIN)
    return { text: "Due now", tone: left < 0 ? "overdue" : "soon" };
  if (left < 0) return { text: `${formatDuration(-left)} overdue`, tone: "overdue" };

  const countdown = `in ${formatDuration(left)}`;
  if (left < 10 * MINUTE) return { text: countdown, tone: "soon" };
  if (left < HOUR) return { text: countdown, tone: "later" };
  if (left < DAY) return { text: `${countdown} · ${formatClock(dueAt)}`, tone: "later" };
  return { text: `at ${formatDay(dueAt)} ${formatClock(dueAt)}`, tone: "later" };
}
