import { beyondDates, formatNumber, MINUTE } from "../../lib/format";
import type { ModulePermissions, ModuleSummary } from "../../model";

/** "needs: net:api.example.com · fs:read", or nothing when the module declares nothing. */
export function describeNeeds({ network, filesystem }: ModulePermissions): string {
  const needs = [...network.map((host) => `net:${host}`), ...filesystem.map((at) => `fs:${at}`)];
  return needs.length > 0 ? `needs: ${needs.join(" · ")}` : "";
}

export function describeSchedule({ kind, seconds }: ModuleSummary["schedule"]): string {
  return `every ${kind === "interval" ? `${formatNumber(seconds)}s` : kind}`;
}

export function timeAgo(time: number | null, now: number): string {
  if (time === null) return "never";
  const beyond = beyondDates(time);
  if (beyond) return beyond === "future" ? "in the far future" : "long ago";
  const minutes = Math.round((now - time) / MINUTE);
  if (minutes < 1) return "just now";
  if (minutes < 60) return `${minutes}m ago`;
  const hours = Math.round(minutes / 60);
  return hours < 24 ? `${hours}h ago` : `${Math.round(hours / 24)}d ago`;
}
