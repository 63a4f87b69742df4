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

/** Stored times are 64-bit integers, which reach far beyond what a Date can hold. */
export function isDate(time: number): boolean {
  return !Number.isNaN(new Date(time).getTime());
}

/**
 * Makes a function that writes a time in the page's locale, and a dash for a time that is no date.
 * Building a format is slow, so it happens once and only when needed.
 */
export function dateFormat(options: Intl.DateTimeFormatOptions): (time: number) => string {
  let format: Intl.DateTimeFormat | undefined;
  return (time) => {
    format ??= new Intl.DateTimeFormat(undefined, options);
    return isDate(time) ? format.format(time) : "—";
  };
}

export const formatClock = dateFormat({ hour: "2-digit", minute: "2-digit" });

/** "5 min", "2h", "2h 5m" or "3d"; never less than a minute. */
export function formatDuration(milliseconds: number): string {
  const minutes = Math.max(1, Math.round(milliseconds / MINUTE));
  if (minutes < 60) return `${minutes} min`;
  const hours = Math.floor(minutes / 60);
  if (hours >= 24) return `${Math.floor(hours / 24)}d`;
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
