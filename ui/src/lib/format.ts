export const MINUTE = 60_000;
export const HOUR = 60 * MINUTE;
export const DAY = 24 * HOUR;

/**
 * Text from outside, such as a title, set apart in a text of ours: it takes its own direction and
 * cannot reorder what stands around it, whatever marks it holds. For plain strings; in markup,
 * `dir="auto"` and <bdi> do the same.
 */
export function isolate(text: string): string {
  return `\u2068${text}\u2069`;
}

/** The latest time that a Date can hold; stored times are 64-bit integers, and reach far beyond. */
const LAST_DATE = 8.64e15;

export function isDate(time: number): boolean {
  return Math.abs(time) <= LAST_DATE;
}

/**
 * Where a time lies that no date can show: after every date or before every date. Nothing for a
 * time that is a date.
 */
export function beyondDates(time: number): "future" | "past" | undefined {
  if (isDate(time)) return undefined;
  return time > 0 ? "future" : "past";
}

/**
 * Makes a function that writes a time in the page's locale, and the far future or the distant past
 * for a time beyond every date. Building a format is slow, so it happens once and only when needed.
 */
export function dateFormat(options: Intl.DateTimeFormatOptions): (time: number) => string {
  let format: Intl.DateTimeFormat | undefined;
  return (time) => {
    const beyond = beyondDates(time);
    if (beyond) return beyond === "future" ? "far future" : "distant past";
    format ??= new Intl.DateTimeFormat(undefined, options);
    return format.format(time);
  };
}

export const formatClock = dateFormat({ hour: "2-digit", minute: "2-digit" });

/** Digits while they are exact, and beyond that the first three of them and the power of ten. */
export function formatNumber(value: number): string {
  return Math.abs(value) <= Number.MAX_SAFE_INTEGER ? String(value) : value.toPrecision(3);
}

/** "5 min", "2h", "2h 5m" or "3d"; never less than a minute. */
export function formatDuration(milliseconds: number): string {
  const minutes = Math.max(1, Math.round(milliseconds / MINUTE));
  if (minutes < 60) return `${minutes} min`;
  const hours = Math.floor(minutes / 60);
  if (hours >= 24) return `${formatNumber(Math.floor(hours / 24))}d`;
  return minutes % 60 === 0 ? `${hours}h` : `${hours}h ${minutes % 60}m`;
}

/** "1 rule", "2 rules". */
export function countOf(count: number, noun: string): string {
  return `${count} ${noun}${count === 1 ? "" : "s"}`;
}

export function formatShortcut(shortcut: string): string {
  return shortcut.replace("CommandOrControl", "Ctrl/⌘");
}

/** An address of the webhook server. */
export function serverUrl(port: number, path: string): string {
  return `http://127.0.0.1:${port}${path}`;
}

/** The message of whatever a command or a browser call rejected with. */
export function errorText(error: unknown): string {
  return error instanceof Error ? error.message : String(error ?? "");
}
