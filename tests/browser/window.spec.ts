import { aRule, aTask, expect, test } from "./support/orvi";

test("a failed first load can be retried, and a later failure keeps the board", async ({
  orvi,
  page,
}) => {
  const fail = () => orvi.intercept("get_state", () => ({ error: "No disk" }));
  await orvi.start({ tasks: [aTask("Kept")] });
  fail();
  await page.goto("/");
  await expect(page.getByRole("alert")).toContainText("Could not load Orvi: No disk");

  orvi.intercept("get_state");
  await page.getByRole("button", { name: "Try again" }).click();
  await expect(page.locator(".toast")).toContainText("Press Ctrl/⌘+Shift+Space to open Orvi");

  fail();
  await orvi.emit("tasks:changed");
  await expect(page.locator(".toast")).toHaveText("Could not refresh Orvi: No disk");
  await expect(page.getByRole("article")).toContainText("Kept");
});

test("a burst of changes costs one reload under way and one after it", async ({ orvi, page }) => {
  await orvi.open();
  const release = orvi.hold("get_state");
  for (let count = 0; count < 20; count++) await orvi.emit("tasks:changed");
  await orvi.api.createTask({ title: "Last of the burst" });
  await orvi.emit("tasks:changed");
  release();

  await expect(page.getByRole("article")).toContainText("Last of the burst");
  expect(orvi.callsOf("get_state")).toHaveLength(1 + 2);
});

test("a rule's notification is a toast that passes", async ({ orvi, page }) => {
  await page.clock.install();
  const notify = { type: "notify", message: "New: {{task.title}}" };
  await orvi.open({ rules: [aRule("Tell me", { actions: [notify] })] });

  await orvi.post("inbox", { title: "Invoice" });
  await expect(page.locator(".toast")).toHaveText("New: Invoice");
  await page.clock.runFor(2400);
  await expect(page.locator(".toast")).toBeHidden();
});

test("an arrival chimes, and the audio output then rests", async ({ orvi, page }) => {
  await orvi.open({ tasks: [aTask("Late at the start", { dueAt: 1 })] });
  const chimes = await page.evaluateHandle(() => {
    const contexts: BaseAudioContext[] = [];
    const { start } = OscillatorNode.prototype;
    OscillatorNode.prototype.start = function (when) {
      contexts.push(this.context);
      start.call(this, when);
    };
    return contexts;
  });
  // The browser allows sound only in a page that has been used.
  await page.locator(".strip").click();

  await orvi.post("inbox", { title: "New" });

  const states = () => chimes.evaluate((contexts) => contexts.map((context) => context.state));
  await expect.poll(states).toEqual(["suspended"]);
});

test("the panel collapses to a strip that tells the counts, and comes back as it was", async ({
  orvi,
  page,
}) => {
  await orvi.open({
    tasks: [aTask("Late", { dueAt: 1 }), aTask("Grave", { priority: "critical" })],
  });
  const draft = page.getByPlaceholder("Add a task for yourself…");
  await draft.fill("Half a thought");

  await page.getByRole("button", { name: "Collapse Orvi to edge" }).click();
  const strip = page.getByRole("button");
  await expect(strip).toHaveAccessibleName(
    "Open Orvi: 2 open, 1 overdue, 1 critical. Shortcut CommandOrControl+Shift+Space",
  );
  await expect(strip).toHaveClass("sliver edge-right has-overdue");
  // The dot blinks for as long as a task is overdue, and nothing else runs on: an endless
  // animation would keep a core busy all day.
  const animations = () =>
    page.evaluate(() =>
      document.getAnimations().map((animation) => (animation as CSSAnimation).animationName),
    );
  await expect.poll(animations).toEqual(["blink"]);

  await strip.click();
  await expect(draft).toHaveValue("Half a thought");
  await expect
    .poll(() => orvi.callsOf("set_collapsed"))
    .toEqual([{ collapsed: true }, { collapsed: false }]);
});

test("a page that loads into a collapsed window shows the strip", async ({ orvi, page }) => {
  await orvi.start();
  const release = orvi.hold("get_state");
  await page.goto("/");
  await expect(page.getByText("Loading Orvi…")).toBeVisible();

  await orvi.emit("win:collapsed", true);
  release();
  await expect(page.locator(".sliver")).toBeVisible();
});

test("the strip tells a click from a drag, and a failed drag opens the panel", async ({
  orvi,
  page,
}) => {
  await page.clock.install();
  await orvi.open();
  const strip = page.locator(".sliver");
  async function dragStripBy(pixels: number) {
    await orvi.emit("win:collapsed", true);
    await page.mouse.move(100, 400);
    await page.mouse.down();
    await page.mouse.move(100, 400 + pixels, { steps: pixels });
    await page.mouse.up();
  }

  await dragStripBy(5);
  await expect(strip).toBeHidden();

  await page.clock.pauseAt(Date.now() + 60_000);
  orvi.intercept("start_tray_drag", () => ({ ok: "top" }));
  await dragStripBy(12);
  await expect(strip).toHaveClass("sliver edge-top horizontal");
  expect(orvi.callsOf("start_tray_drag")).toHaveLength(1);

  await page.clock.runFor(300);
  orvi.intercept("start_tray_drag", () => ({ error: "No pointer" }));
  await dragStripBy(6);
  await expect(page.locator(".toast")).toHaveText("Could not move tray: No pointer");
  await expect(strip).toBeHidden();
});

test("the header drags the window, and in free mode a double click maximises it", async ({
  orvi,
  page,
}) => {
  await orvi.open({ settings: { windowMode: "free" } });

  await page.getByRole("button", { name: "Minimize Orvi" }).click();
  await page.locator(".brand-name").click({ button: "right" });
  await page.locator(".brand-name").dblclick();

  await expect.poll(() => orvi.callsOf("toggle_maximize")).toHaveLength(1);
  expect(orvi.callsOf("minimize_window")).toHaveLength(1);
  expect(orvi.windowDrags).toBe(1);
});
