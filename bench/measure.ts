import { appendFileSync, readdirSync, readFileSync } from "node:fs";
import { join } from "node:path";
import { setTimeout as sleep } from "node:timers/promises";
import type { Desktop } from "../tests/desktop/support/desktop.ts";
import type { Program } from "../tests/desktop/support/program.ts";
import { until } from "../tests/desktop/support/until.ts";

export const tool = (name: string) => join(import.meta.dirname, "../build/release", name);

export const now = () => performance.timeOrigin + performance.now();

export function median(samples: number[]): number {
  return samples.toSorted((a, b) => a - b)[Math.floor(samples.length / 2)] ?? Number.NaN;
}

/** Milliseconds from the start of `cause` until the colour is on the screen, or gone from it. */
export async function timeToScreen(
  desktop: Desktop,
  colour: string,
  cause: () => unknown,
  change: "appears" | "gone" = "appears",
) {
  const watcher = desktop.start(tool("await-colour"), colour, change);
  await watcher.firstLine();
  const start = now();
  await cause();
  const seen = await until(`the colour ${colour}`, () => watcher.output.match(/^([\d.]+)$/m)?.[1]);
  return Number(seen) - start;
}

function readProcess(pid: string, file: string): string {
  try {
    return readFileSync(`/proc/${pid}/${file}`, "utf8");
  } catch {
    return "";
  }
}

/** The fields of /proc/PID/stat that follow the name. */
const statusOf = (pid: string) => readProcess(pid, "stat").split(") ")[1]?.split(" ") ?? [];

function sumOverProcesses(program: Program, figure: (pid: string) => number): number {
  return readdirSync("/proc")
    .filter((pid) => /^\d+$/.test(pid) && Number(statusOf(pid)[2]) === program.pid)
    .reduce((sum, pid) => sum + figure(pid), 0);
}

/** The proportional set size of a program and its children. */
export function megabytesOf(program: Program): number {
  const kibibytes = (pid: string) => readProcess(pid, "smaps_rollup").match(/^Pss: +(\d+)/m)?.[1];
  return (sumOverProcesses(program, (pid) => Number(kibibytes(pid))) * 1024) / 1e6;
}

/** The share of one core, in percent, that a program and its children use when left alone. */
export async function idleLoadOf(program: Program): Promise<number> {
  const seconds = 30;
  const hundredths = () =>
    sumOverProcesses(program, (pid) => Number(statusOf(pid)[11]) + Number(statusOf(pid)[12]));
  const before = hundredths();
  await sleep(seconds * 1000);
  return (hundredths() - before) / seconds;
}

type Row = { work: string; figure: number; floorName: string; floor: number; unit: string };

function addRow({ work, figure, floorName, floor, unit }: Row, ...verdict: string[]): void {
  const amount = (value: number) => `${value.toFixed(2)} ${unit}`;
  const cells = [work, amount(figure), floorName, amount(floor), ...verdict];
  appendFileSync(tool("bench-rows.tsv"), `${cells.join("\t")}\n`);
}

export function reportRatio(row: Row, limit: number): void {
  const ratio = row.figure / row.floor;
  const times = (value: number) => `${value.toFixed(2)} times`;
  addRow(row, times(ratio), times(limit), ratio <= limit ? "yes" : "NO");
}

export function reportExcess(row: Row, limit: number): void {
  const excess = row.figure - row.floor;
  const above = (value: number) => `${value.toFixed(2)} ${row.unit} above`;
  addRow(row, above(excess), above(limit), excess <= limit ? "yes" : "NO");
}
