import type { Page } from "@playwright/test";
import { HOUR, MINUTE } from "../../ui/src/lib/format";
import { aSource, aTask, button, expect, test } from "./support/orvi";

const card = (page: Page, title: string) => page.getByRole("article").filter({ hasText: title });
const group = (page: Page, name: string) => page.getByRole("region", { name, exact: true });

/** The title and place of the first card whose top is in the board's view. */
const topCard = (page: Page) =>
  page.evaluate(() => {
    const view = document.querySelector(".scroll-area")?.getBoundingClientRect().top ?? 0;
    const cards = [...document.querySelectorAll(".card")].map((each) => ({
      title: each.querySelector(".card-title")?.textContent,
      top: each.getBoundingClientRect().top,
    }));
    return cards.find(({ top }) => top >= view);
  });

const PHONE = { sourceId: "phone", sourceLabel: "Phone", channel: "call" };
const SOURCES = [aSource(), aSource({ id: "phone", label: "Phone", channel: "call" })];

test("tasks lie in due groups, and the clock alone moves them on", async ({ orvi, page }) => {
  const now = Date.now();
  await page.clock.install({ time: now });
  await orvi.open({
    tasks: [
      aTask("Some day"),
      aTask("Tomorrow", { dueAt: now + 30 * HOUR }),
      aTask("Shortly", { dueAt: now + 40 * MINUTE }),
      aTask("At once", { dueAt: now + 5 * MINUTE }),
      aTask("Finished", { status: "done" }),
    ],
  });
  const headings = page.locator(".scroll").getByRole("heading");
  await expect(headings).toHaveText([
    "Next 10 minutes",
    "At once",
    "Next hour",
    "Shortly",
    "Later",
    "Tomorrow",
    "Anytime",
    "Some day",
    "Done",
  ]);
  await expect(page.locator(".strip > span")).toHaveText([
    "On track",
    "4 upcoming",
    "Next: At once",
  ]);
  await expect(page.locator(".strip > *")).toContainClass([
    "strip-item ok",
    "strip-item",
    "strip-next",
    "strip-clear",
  ]);

  await page.clock.fastForward(8 * MINUTE);

  await expect(group(page, "Overdue").locator(".due")).toHaveText("3 min overdue");
  await expect(page.locator(".strip-item")).toHaveText(["1 overdue", "3 upcoming"]);
  await expect(page.locator(".strip-item").first()).toContainClass("danger");
  expect(orvi.callsOf("get_state")).toHaveLength(1);
});

test("a posted task appears, changes priority, is snoozed and is done", async ({ orvi, page }) => {
  await orvi.open();
  await expect(page.getByRole("heading", { name: "All clear" })).toBeVisible();

  await orvi.post("inbox", { title: "Call <b>Maya</b>", priority: "low", dueInMinutes: 5 });
  const task = card(page, "Call <b>Maya</b>");
  await expect(task.locator(".card-meta")).toHaveText("Inbox·in 5 min·webhook");

  await button(page, "Priority: low. Activate to change to critical.").click();
  await expect(task).toHaveClass("card pri-critical");
  await button(page, "Snooze 15m (Card only)").click();
  await expect(group(page, "Next hour")).toContainText("in 20 min");

  await button(page, "Done (Card only)").click();
  await button(page, "Done 1").click();
  await expect(task).toContainText("Completed");
  await expect(task.locator(".act")).toHaveCount(0);
});

test("a card runs one button at a time, and is usable again after a failure", async ({
  orvi,
  page,
}) => {
  // Due so late that a snooze leaves the card in its group.
  await orvi.open({ tasks: [aTask("Slow", { dueAt: Date.now() + 5 * HOUR })] });
  const snooze = button(page, "Snooze 15m (Card only)");

  const release = orvi.hold("trigger_action");
  await snooze.evaluate((element: HTMLElement) => [element.click(), element.click()]);
  await expect(snooze).toContainClass("is-pending");
  await expect(button(page, "Done (Card only)")).toBeDisabled();
  release();
  await expect(snooze).toBeEnabled();
  expect(orvi.callsOf("trigger_action")).toHaveLength(1);

  orvi.intercept("trigger_action", () => ({ error: "The disk is full" }));
  await snooze.click();
  await expect(page.locator(".toast")).toHaveText("The disk is full");
  await expect(snooze).toBeEnabled();
});

test("the filter narrows the board, yields while its source is empty and returns", async ({
  orvi,
  page,
}) => {
  await orvi.open({ sources: SOURCES, tasks: [aTask("Mail"), aTask("Ring", PHONE)] });
  const titles = page.locator(".card-title");

  await button(page, "All 2").press("ArrowLeft");
  await expect(button(page, "Phone 1")).toBeFocused();
  await expect(titles).toHaveText(["Ring"]);
  await expect(page.locator(".brand-count")).toHaveText("1");

  await button(page, "Done (Card only)").click();
  await expect(page.getByRole("button", { pressed: true })).toHaveText("All 1");
  await expect(titles).toHaveText(["Mail"]);

  await orvi.post("phone", { title: "Ring again" });
  await expect(titles).toHaveText(["Ring again"]);
});

test("a noisy source is cut at the limit chosen in Settings", async ({ orvi, page }) => {
  const noise = Array.from({ length: 1000 }, (_, index) => aTask(`Mail ${index}`));
  const calls = Array.from({ length: 5 }, (_, index) => aTask(`Ring ${index}`, PHONE));
  await orvi.open({ sources: SOURCES, tasks: [...noise, ...calls] });
  // Tall enough to show every card that the limit lets through, which are then all drawn.
  await page.setViewportSize({ width: 430, height: 2400 });
  const cards = page.getByRole("article");
  await expect(cards).toHaveCount(15);

  await orvi.openStudio("Settings");
  await page.getByLabel("Max cards per source").selectOption("3");
  await button(page, "Back to board").click();
  await expect(cards).toHaveCount(6);
  await expect(page.locator(".group-count")).toHaveText("1005");

  await button(page, "Show 2 more from Phone").click();
  await expect(cards).toHaveCount(8);
  await page.reload();
  await expect(cards).toHaveCount(6);

  await button(page, "Delete all tasks from Inbox").click();
  await expect(page.getByRole("alertdialog")).toContainText(
    "All tasks from “\u2068Inbox\u2069” will be",
  );
  await button(page, "Delete tasks").click();
  await expect(page.locator(".group-count")).toHaveText("5");
});

test("a source shown in full draws only the open cards near the view", async ({ orvi, page }) => {
  const mail = Array.from({ length: 2000 }, (_, n) => aTask(`Mail ${n}`, { createdAt: -n }));
  await orvi.open({ tasks: mail });
  const scroller = page.locator(".scroll-area");
  const cards = page.getByRole("article");
  await button(page, "Show 1990 more from Inbox").click();
  await expect(page.locator(".group-more-row")).toHaveCount(0);
  expect(await cards.count()).toBeLessThan(60);

  const numberAtTop = async () => Number((await topCard(page))?.title?.split(" ")[1]);
  await scroller.evaluate((element) => element.scrollTo(0, element.scrollHeight / 2));
  await expect.poll(numberAtTop).toBeGreaterThan(500);
  expect(await numberAtTop()).toBeLessThan(1500);

  await expect(async () => {
    await scroller.evaluate((element) => element.scrollTo(0, element.scrollHeight));
    await expect(card(page, "Mail 1999")).toBeInViewport({ timeout: 500 });
  }).toPass();
  await expect(card(page, "Mail 1998")).toBeInViewport();
  expect(await cards.count()).toBeLessThan(60);
});

test("quick add keeps its fields after a failure and adds a task once", async ({ orvi, page }) => {
  await orvi.open();
  const title = page.getByPlaceholder("Add a task for yourself…");
  await title.fill("  ");
  await expect(button(page, "Add task")).toBeDisabled();
  await title.fill(" Water the plants ");
  await page.getByLabel("Priority", { exact: true }).selectOption("high");
  await page.getByLabel("Due").selectOption("10 min");

  orvi.intercept("create_task", () => ({ error: "The disk is full" }));
  await title.press("Enter");
  await expect(page.locator(".toast")).toHaveText("Could not add task: The disk is full");

  const release = orvi.hold("create_task");
  await title.press("Enter");
  await title.press("Enter");
  release();
  await expect(group(page, "Next 10 minutes")).toContainText("Water the plants");
  await expect(title).toBeEmpty();
  await expect(page.locator(".quick-select :checked")).toHaveText(["normal", "10 min"]);
  const { tasks } = await orvi.api.getState();
  expect(tasks).toMatchObject([{ title: "Water the plants", priority: "high" }]);
});

test("thousands of done cards are drawn near the view, and each is reached in order", async ({
  orvi,
  page,
}) => {
  const done = Array.from({ length: 3000 }, (_, n) =>
    aTask(`Done ${n}`, { status: "done", doneAt: n, body: n % 4 ? "" : "Two\nlines" }),
  );
  await orvi.open({ sources: SOURCES, tasks: [aTask("Open"), ...done] });
  const scroller = page.locator(".scroll-area");
  // The board keeps its own place; the browser's would hide a fault of it.
  await scroller.evaluate((element) => element.style.setProperty("overflow-anchor", "none"));
  await page.locator(".group-head.as-button").click();
  await expect(card(page, "Done 2999")).toBeInViewport();
  expect(await page.getByRole("article").count()).toBeLessThan(60);

  await page.getByRole("button", { name: "Delete task Done 2999" }).focus();
  const reached = [];
  for (let step = 0; step < 40; step++) {
    await page.keyboard.press("Tab");
    reached.push(await page.evaluate(() => document.activeElement?.getAttribute("aria-label")));
  }
  const deletes = reached.filter((label) => label?.startsWith("Delete task"));
  expect(deletes).toEqual(Array.from({ length: 20 }, (_, n) => `Delete task Done ${2998 - n}`));
  await expect(card(page, "Done 2979")).toBeInViewport();

  await scroller.evaluate((element) => element.scrollTo(0, element.scrollHeight / 2));
  await expect.poll(async () => (await topCard(page))?.title).toMatch(/^Done 1\d{3}$/);
  const before = await topCard(page);
  await orvi.post("inbox", { title: "Arrived above" });
  await expect(card(page, "Arrived above")).toHaveCount(1);
  const after = await topCard(page);
  expect(after?.title).toBe(before?.title);
  expect(Math.abs((after?.top ?? 0) - (before?.top ?? 0))).toBeLessThan(1);

  // Scrolled to the end, as often as it takes while the cards there are measured.
  await expect(async () => {
    await scroller.evaluate((element) => element.scrollTo(0, element.scrollHeight));
    await expect(card(page, "Done 0")).toBeInViewport({ timeout: 500 });
  }).toPass();
});

test("a deletion asks first, in a dialog that holds and returns the focus", async ({
  orvi,
  page,
}) => {
  await orvi.open({ tasks: [aTask("One"), aTask("Two"), aTask("Three", { status: "done" })] });
  const opener = button(page, "Delete task One");
  const dialog = page.getByRole("alertdialog", { name: "Delete task?" });

  await opener.click();
  await expect(dialog).toHaveAccessibleDescription(
    // The title stands apart, so that marks in it cannot reorder the warning.
    "“\u2068One\u2069” will be permanently deleted. This cannot be undone.",
  );
  await expect(button(page, "Cancel")).toBeFocused();
  await page.keyboard.press("Shift+Tab");
  await expect(button(page, "Delete task")).toBeFocused();
  await page.keyboard.press("Tab");
  await expect(button(page, "Cancel")).toBeFocused();
  await page.keyboard.press("Escape");
  await expect(opener).toBeFocused();

  await opener.click();
  await page.locator(".confirm-backdrop").click({ position: { x: 20, y: 200 } });
  await expect(opener).toBeFocused();
  expect(orvi.callsOf("delete_task")).toEqual([]);

  await opener.click();
  await button(page, "Delete task").click();
  await expect(page.locator(".card-title")).toHaveText(["Two"]);

  await button(page, "Delete all").click();
  await expect(page.getByRole("alertdialog")).toContainText("All 2 tasks will be");
  // It tells what a click would delete, arrivals included.
  await orvi.post("inbox", { title: "Late" });
  await expect(page.getByRole("alertdialog")).toContainText("All 3 tasks will be");
  await button(page, "Delete all tasks").click();
  await expect(page.locator(".toast")).toHaveText("All tasks deleted");
  await expect(page.locator(".group, .channel-filters, .strip-clear")).toHaveCount(0);
});

test("with no source and no rule, the empty board leads to the studio", async ({ orvi, page }) => {
  await orvi.open({ sources: [] });
  await page.locator(".empty-onboarding").getByRole("button").click();
  await expect(page.locator(".studio-pill")).toHaveText("0 rules on");
});

test("any task that the back end accepts is shown", async ({ orvi, page }) => {
  const oddButton = { id: "", label: "", type: "constructor", style: "x visually-hidden" };
  const tasks = [
    aTask("Far future", { dueAt: 9e18 }),
    aTask("Far past", { dueAt: -9e18, createdAt: -9e18 }),
    ...[null, 7, "ai", [true]].map((meta) => aTask(`Meta ${meta}`, { meta })),
    aTask("Unknown words", {
      priority: "x toast",
      channel: "__proto__",
      status: "?",
      via: "valueOf",
    }),
    aTask("Unknown button", { actions: [oddButton], sourceId: "", sourceLabel: "" }),
  ];
  await orvi.open({ tasks, settings: { dockEdge: "middle", windowMode: "", toggleShortcut: "" } });

  await expect(page.getByRole("article")).toHaveCount(tasks.length);
  await expect(page.locator(".scroll")).not.toContainText(/NaN|Invalid|undefined/);
  await expect(card(page, "Unknown words")).not.toContainClass("toast");
});
