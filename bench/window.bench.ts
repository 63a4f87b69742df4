// Measures the real window. "On screen" means pixels on the X server, not nodes in the page.

import { closeSync, fsyncSync, openSync, renameSync, writeSync } from "node:fs";
import { readFile } from "node:fs/promises";
import { dirname, join } from "node:path";
import { setTimeout as sleep } from "node:timers/promises";
import type { Desktop } from "../tests/desktop/support/desktop.ts";
import { aSource, aTask, SHORTCUT, test } from "../tests/desktop/support/fixture.ts";
import { ORVI, type Orvi } from "../tests/desktop/support/orvi.ts";
import type { Program } from "../tests/desktop/support/program.ts";
import { until } from "../tests/desktop/support/until.ts";
import type { Shell } from "../ui/src/bridge/shell.ts";
import {
  idleLoadOf,
  median,
  megabytesOf,
  now,
  reportExcess,
  reportRatio,
  timeToScreen,
  tool,
} from "./measure.ts";

const CARD_COLOUR = "191e2c";
const CRITICAL_COLOUR = "ff4d6d";
/** The bar of a done card of normal priority, which is drawn faded. */
const DONE_COLOUR = "4575be";
const EMPTY_VIEW = "an empty web view";

/** Long enough for what a start or a change of shape sets going to have come to rest. */
const SETTLING = 8_000;

async function launch(desktop: Desktop, path: string): Promise<[Program, number]> {
  let program!: Program;
  const time = await timeToScreen(desktop, CARD_COLOUR, () => {
    program = desktop.start(path);
  });
  return [program, time];
}

async function timeToStart(desktop: Desktop, path: string): Promise<number> {
  const [program, time] = await launch(desktop, path);
  await program.stop();
  return time;
}

async function post(orvi: Orvi, payload: object): Promise<string> {
  const url = `http://127.0.0.1:${orvi.webhookPort}/ingest/inbox`;
  const response = await fetch(url, { method: "POST", body: JSON.stringify(payload) });
  return (await response.json()).task.id;
}

test("start", async ({ desktop }) => {
  const board = [];
  const empty = [];
  for (let round = 0; round < 15; round++) {
    board.push(await timeToStart(desktop, ORVI));
    empty.push(await timeToStart(desktop, tool("empty-view")));
  }
  const times = { figure: median(board), floor: median(empty), unit: "ms" };
  reportRatio({ work: "start to board on screen", floorName: EMPTY_VIEW, ...times }, 1.3);
});

// The sample data has an overdue task from the first moment.
test("idle", async ({ desktop }) => {
  const [empty] = await launch(desktop, tool("empty-view"));
  await sleep(SETTLING);
  const memory = { floorName: EMPTY_VIEW, floor: megabytesOf(empty), unit: "MB" };
  const load = { floorName: EMPTY_VIEW, floor: await idleLoadOf(empty), unit: "%" };
  await empty.stop();

  const [orvi] = await launch(desktop, ORVI);
  await sleep(SETTLING);
  reportRatio({ work: "memory (PSS), idle board", figure: megabytesOf(orvi), ...memory }, 1.3);
  reportExcess({ work: "idle CPU, expanded", figure: await idleLoadOf(orvi), ...load }, 1);
  await desktop.press(SHORTCUT);
  await sleep(SETTLING);
  // The strip's dot blinks for as long as a task is overdue.
  reportExcess({ work: "idle CPU, collapsed", figure: await idleLoadOf(orvi), ...load }, 1.5);
});

test("post to card", async ({ desktop, orvi }) => {
  const tasks = Array.from({ length: 1_000 }, (_, n) =>
    aTask(`Task ${n} is waiting at reception`, { body: "It has been waiting for 5 minutes." }),
  );
  await orvi.open({ sources: [aSource({ token: "" })], tasks });
  await sleep(SETTLING);

  const posts = [];
  const calls = [];
  for (let round = 0; round < 31; round++) {
    let id = "";
    posts.push(
      await timeToScreen(desktop, CRITICAL_COLOUR, async () => {
        id = await post(orvi, { title: "New", priority: "critical" });
      }),
    );
    await sleep(300);
    calls.push(
      await orvi.page.evaluate(async () => {
        const start = performance.now();
        JSON.parse(await (window.orviShell as Shell).invoke("get_state", {}));
        return performance.now() - start;
      }),
    );
    await orvi.page.evaluate(async (taskId) => {
      await (window.orviShell as Shell).invoke("trigger_action", { taskId, actionId: "done" });
    }, id);
    await sleep(300);
  }
  const times = { figure: median(posts), floor: median(calls), unit: "ms" };
  reportRatio({ work: "post to card on screen, 1,000 tasks", floorName: "get_state", ...times }, 3);
});

test("burst", async ({ orvi }) => {
  await orvi.open({ sources: [aSource({ token: "" })] });
  for (let n = 0; n < 1_000; n++) await post(orvi, { title: `Task ${n}` });
  const end = now();
  await until("the last card", () =>
    orvi.page.evaluate(() => document.querySelector(".brand-count")?.textContent === "1000"),
  );
  const lag = { figure: now() - end, floor: 1_000, unit: "ms" };
  reportRatio({ work: "page catches up after 1,000 posts", floorName: "one second", ...lag }, 1);
});

/** A board of one open, critical task above `count` done ones, a third of them with a body. */
async function openLongBoard(orvi: Orvi, count: number): Promise<void> {
  const done = Array.from({ length: count }, (_, n) =>
    aTask(`Task ${n} was answered`, {
      status: "done",
      doneAt: n,
      body: n % 3 ? "" : "The customer was called back and the refund has been sent.",
    }),
  );
  const open = aTask("Call Maya back", { priority: "critical" });
  if (orvi.program) {
    await orvi.invoke("exit_app").catch(() => "The answer need not arrive.");
    await orvi.program.ended;
  }
  await orvi.open({ sources: [aSource({ token: "" })], tasks: [open, ...done] });
  await sleep(SETTLING);
}

/** Each time from a click on the head of Done until its first cards are on the screen. */
async function timesToOpenDone(desktop: Desktop, orvi: Orvi): Promise<number[]> {
  const head = await orvi.hover(".group-head", "Done");
  const times = [];
  for (let round = 0; round < 15; round++) {
    times.push(await timeToScreen(desktop, DONE_COLOUR, () => desktop.click()));
    await timeToScreen(desktop, DONE_COLOUR, () => desktop.click(), "gone");
    await desktop.moveTo(head);
    await sleep(300);
  }
  return times;
}

type Finishing = { clicks: number[]; posts: number[] };

/**
 * Each time from a click on the open card's Done until the card has left the open tasks, and from
 * the post of a new one until it is on the screen.
 */
async function timesToFinish(desktop: Desktop, orvi: Orvi): Promise<Finishing> {
  const times: Finishing = { clicks: [], posts: [] };
  for (let round = 0; round < 15; round++) {
    await orvi.hover(".card:not(.is-done) .act", "Done");
    times.clicks.push(await timeToScreen(desktop, CRITICAL_COLOUR, () => desktop.click(), "gone"));
    await sleep(300);
    times.posts.push(
      await timeToScreen(desktop, CRITICAL_COLOUR, () =>
        post(orvi, { title: "Call Maya back", priority: "critical" }),
      ),
    );
    await sleep(300);
  }
  return times;
}

/**
 * The least that the board's bytes cost a change: its data file saved as a save does it (written,
 * synced, renamed, the folder synced) and its state read with a plain JSON.parse in the page.
 */
async function bytesCost(orvi: Orvi): Promise<number> {
  const bytes = await readFile(orvi.dataFile);
  const folder = dirname(orvi.dataFile);
  const saves = [];
  for (let round = 0; round < 15; round++) {
    const start = now();
    const file = openSync(join(folder, "floor.new"), "w");
    writeSync(file, bytes);
    fsyncSync(file);
    closeSync(file);
    renameSync(join(folder, "floor.new"), join(folder, "floor"));
    const directory = openSync(folder, "r");
    fsyncSync(directory);
    closeSync(directory);
    saves.push(now() - start);
  }
  const reads = await orvi.page.evaluate(async () => {
    const text = await (window.orviShell as Shell).invoke("get_state", {});
    const times = [];
    for (let round = 0; round < 15; round++) {
      const start = performance.now();
      JSON.parse(text);
      times.push(performance.now() - start);
    }
    return times;
  });
  return median(saves) + median(reads);
}

type LongBoard = Finishing & { bytes: number };

/** With Done closed. */
async function finishOnLongBoard(desktop: Desktop, orvi: Orvi): Promise<LongBoard> {
  return { ...(await timesToFinish(desktop, orvi)), bytes: await bytesCost(orvi) };
}

/** A figure of the long board against the short one's, less what the long one's bytes cost. */
function reportBeyondBytes(work: string, long: number, short: number, extraBytes: number): void {
  const times = { figure: long - extraBytes, floor: short, unit: "ms" };
  reportRatio({ work: `${work}, less its extra bytes`, floorName: "with 100 done", ...times }, 1.5);
}

test("long board", async ({ desktop, orvi }) => {
  await openLongBoard(orvi, 100);
  const fewDone = median(await timesToOpenDone(desktop, orvi));
  const short = await finishOnLongBoard(desktop, orvi);

  await openLongBoard(orvi, 10_000);
  const manyDone = median(await timesToOpenDone(desktop, orvi));
  const opening = { figure: manyDone, floorName: "with 100 done", floor: fewDone, unit: "ms" };
  reportRatio({ work: "open Done, 10,000 done tasks", ...opening }, 2);

  const long = await finishOnLongBoard(desktop, orvi);
  const extraBytes = long.bytes - short.bytes;
  const [click, postTime] = [median(long.clicks), median(long.posts)];
  reportBeyondBytes("click on Done, 10,000 done", click, median(short.clicks), extraBytes);
  reportBeyondBytes("post to card, 10,000 done", postTime, median(short.posts), extraBytes);
  console.error(`The extra bytes of 9,900 done tasks cost ${extraBytes.toFixed(1)} ms.`);

  await sleep(SETTLING);
  const closed = { time: click, memory: megabytesOf(orvi.program) };
  await orvi.click(".group-head", "Done");
  await sleep(SETTLING);
  const memory = megabytesOf(orvi.program);
  const time = median((await timesToFinish(desktop, orvi)).clicks);
  const floorName = "with Done closed";
  const open = { figure: time, floorName, floor: closed.time, unit: "ms" };
  reportRatio({ work: "click on Done, 10,000 done, Done open", ...open }, 1.3);
  const held = { figure: memory, floorName, floor: closed.memory, unit: "MB" };
  reportRatio({ work: "memory (PSS), 10,000 done, Done open", ...held }, 1.2);
});
