import type { LogEntry } from "../../model";

export type ActivityFilter = {
  search: string;
  /** "all", or one kind. */
  kind: string;
  /** "all", "ok" or "failed". */
  status: string;
};

export const NO_FILTER: ActivityFilter = { search: "", kind: "all", status: "all" };

export function filterActivity(
  log: LogEntry[],
  { search, kind, status }: ActivityFilter,
): LogEntry[] {
  const wanted = search.trim().toLocaleLowerCase();
  return log.filter(
    (entry) =>
      (kind === "all" || kind === entry.kind) &&
      (status === "all" || status === (entry.ok ? "ok" : "failed")) &&
      `${entry.title} ${entry.detail} ${entry.kind}`.toLocaleLowerCase().includes(wanted),
  );
}
