import { centreOf } from "./support/desktop.ts";
import { aRule, aSource, aTask, expect, test } from "./support/fixture.ts";
import { until } from "./support/until.ts";

// The board as a hand uses it: a press takes its time, and a double click is two clicks.

const DOUBLE_CLICK = 0.1;
const DELIBERATE = 1;
const HOUR = 3_600_000;
const SNOOZE = { id: "snooze15", label: "Snooze 15m", type: "snooze", value: 15 };

test("two quick clicks on a card button run it once, and two a second apart twice", async ({
  orvi,
  desktop,
}) => {
  const due = Date.now() + 2 * HOUR;
  const tasks = ["First", "Second", "Third"].map((title) => aTask(title));
  await orvi.open({ tasks: [aTask("Snoozed", { dueAt: due, actions: [SNOOZE] }), ...tasks] });
  const stored = async (title: string) =>
    (await orvi.stored()).tasks.find((task) => task.title === title);
  const doneTitles = async () =>
    (await orvi.stored()).tasks.filter((task) => task.status === "done").map(({ title }) => title);

  await orvi.hover(".card button", "Snooze 15m");
  await desktop.clicks(2, DOUBLE_CLICK);
  // Once the next click has come through, so have the clicks before it; the snooze, which runs
  // beside the page's other commands, may still be saving.
  await orvi.click(".card .prio-chip");
  await expect
    .poll(async () => {
      const snoozed = await stored("Snoozed");
      return [snoozed?.priority, snoozed?.dueAt];
    })
    .toEqual(["low", due + 15 * 60_000]);

  // Done lets the next card slide under the pointer.
  await orvi.hover(".card button", "Done");
  await desktop.clicks(2, DOUBLE_CLICK);
  await expect.poll(doneTitles).toEqual(["First"]);
  await desktop.clicks(2, DELIBERATE);
  await expect.poll(doneTitles).toEqual(["First", "Second", "Third"]);
});

test("each of two posted buttons without ids runs itself", async ({ orvi, desktop }) => {
  const source = aSource();
  await orvi.open({ sources: [source] });
  const actions = [
    { label: "Approve", type: "copy", value: "approved" },
    { label: "Reject", type: "copy", value: "rejected" },
  ];
  await fetch(`http://127.0.0.1:${orvi.webhookPort}/ingest/${source.id}`, {
    method: "POST",
    headers: { "x-orvi-token": source.token },
    body: JSON.stringify({ title: "Refund", actions }),
  });
  await orvi.click(".card button", "Reject");
  await expect.poll(() => desktop.clipboard()).toBe("rejected");
  await orvi.click(".card button", "Approve");
  await expect.poll(() => desktop.clipboard()).toBe("approved");
});

test("a quick add typed while another waits for a slow rule is added too", async ({
  orvi,
  desktop,
  server,
}) => {
  server.stall("/slow");
  const slowRule = aRule("Slow", {
    event: "task.created",
    conditions: [{ path: "task.title", op: "contains", value: "Slow" }],
    actions: [
      { type: "http_request", request: { method: "GET", url: server.url("/slow"), headers: {} } },
    ],
  });
  await orvi.open({ rules: [slowRule] });
  const field = () =>
    orvi.page.evaluate(() => document.querySelector<HTMLInputElement>(".quick-input")?.value);

  await orvi.click(".quick-input");
  await desktop.run("xdotool", "type", "Slow one");
  await desktop.press("Return");
  await until("the slow rule", () => server.requests.includes("/slow"));
  await desktop.press("ctrl+a");
  await desktop.run("xdotool", "type", "Call Maya");
  await desktop.press("Return");
  await expect
    .poll(async () => (await orvi.stored()).tasks.map(({ title }) => title))
    .toEqual(["Call Maya", "Slow one"]);
  await expect.poll(field).toBe("");
});

test("Ctrl+Z undoes typing and Ctrl+Shift+Z and Ctrl+Y redo it", async ({ orvi, desktop }) => {
  await orvi.open();
  const typed = () =>
    orvi.page.evaluate(() => {
      const add = document.querySelector<HTMLButtonElement>(".quick-add-btn");
      return `${document.querySelector<HTMLInputElement>(".quick-input")?.value}|${add?.disabled}`;
    });
  await orvi.click(".quick-input");
  await desktop.run("xdotool", "type", "Call Maya");
  for (const [keys, shown] of [
    ["ctrl+z", "|true"],
    ["ctrl+shift+z", "Call Maya|false"],
    ["ctrl+z", "|true"],
    ["ctrl+y", "Call Maya|false"],
  ] as const) {
    await desktop.press(keys);
    await expect.poll(typed).toBe(shown);
  }
});

test.describe(() => {
  test.use({ screenSize: "1366x768" });

  test("at the foot of a small screen, the click that opens a pick list chooses nothing", async ({
    orvi,
    desktop,
  }) => {
    await orvi.open({ settings: { dockEdge: "bottom" } });
    for (const [label, entry, chosen] of [
      ["Priority", 1, "high"],
      ["Due", 0, "10"],
    ] as const) {
      const select = `select[aria-label="${label}"]`;
      const value = () =>
        orvi.page.evaluate(
          (each) => document.querySelector<HTMLSelectElement>(each)?.value,
          select,
        );
      const before = await value();
      await orvi.click(select);
      const menu = await desktop.boundsOf(await until("the open list", () => desktop.findMenu()));
      expect(await value()).toBe(before);

      const rowHeight = menu.height / 4;
      const row = { ...menu, y: menu.y + entry * rowHeight, height: rowHeight };
      await desktop.hoverUntil(centreOf(row), "the entry", () => true);
      await desktop.click();
      await expect.poll(value).toBe(chosen);
      await expect.poll(() => desktop.findMenu()).toBeUndefined();
    }
  });
});

test("a task due beyond every date keeps the board, Done, Snooze and the studio working", async ({
  orvi,
}) => {
  const source = aSource();
  const snooze = { ...SNOOZE, label: "Snooze for ages", value: "9007199254740993" };
  await orvi.open({ sources: [source], tasks: [aTask("Snooze me", { actions: [snooze] })] });
  const postText = (body: string) =>
    fetch(`http://127.0.0.1:${orvi.webhookPort}/ingest/${source.id}`, {
      method: "POST",
      headers: { "x-orvi-token": source.token },
      body,
    });
  // As written, not as a double: the back end holds the largest time exactly.
  await postText('{"title": "Beyond every date", "dueAt": 9223372036854775807}');
  await postText('{"title": "Arrived later"}');
  await orvi.find(".card-title", "Arrived later");
  await orvi.find(".card .due", "in the far future");

  await orvi.click(".card button", "Snooze for ages");
  await expect
    .poll(async () => (await orvi.stored()).tasks.find(({ title }) => title === "Snooze me")?.dueAt)
    .toBeGreaterThan(9e18);
  await orvi.click(".card button", "Done");
  await orvi.click(".group-head", "Done");
  await orvi.find(".card.is-done");

  for (const tab of ["Activity", "Settings", "Channels", "Rules"]) {
    if (tab === "Activity") await orvi.openStudio(tab);
    else await orvi.click('[role="tab"]', tab);
    await orvi.find('[role="tabpanel"]');
    expect(await orvi.page.evaluate(() => document.querySelector(".view-error")?.textContent)).toBe(
      undefined,
    );
  }
  await orvi.restart();
  await orvi.find(".card-title", "Arrived later");
});
