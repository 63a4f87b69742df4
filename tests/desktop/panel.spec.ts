import { centreOf } from "./support/desktop.ts";
import { aSource, aTask, expect, PANEL, SHORTCUT, STRIP, test } from "./support/fixture.ts";
import { until } from "./support/until.ts";

test("a day with the panel: post, done, collapse, copy and exit from the tray", async ({
  orvi,
  desktop,
}) => {
  const source = aSource();
  const copy = { id: "copy", label: "Copy number", type: "copy", value: "+00 12 ✓" };
  const tray = await desktop.startTray();
  const emptyTray = await desktop.boundsOf(tray);
  await orvi.open({ sources: [source], tasks: [aTask("Call back", { actions: [copy] })] });
  expect(await orvi.bounds()).toEqual(PANEL);
  expect(await desktop.run("xprop", "-id", orvi.window, "_NET_WM_STATE")).toContain("ABOVE");

  await desktop.run(
    "curl",
    ...["--fail", "--header", `x-orvi-token: ${source.token}`],
    ...["--data", '{"title":"Sign the lease"}'],
    `http://127.0.0.1:${orvi.webhookPort}/ingest/${source.id}`,
  );
  await orvi.find(".card", "Sign the lease");
  await orvi.click(".card button", "Done");
  await expect
    .poll(async () => (await orvi.stored()).tasks[0])
    .toMatchObject({ title: "Sign the lease", status: "done" });

  await desktop.press(SHORTCUT);
  await expect.poll(() => orvi.bounds()).toEqual(STRIP);
  await orvi.find(".sliver");
  await desktop.press(SHORTCUT);
  await expect.poll(() => orvi.bounds()).toEqual(PANEL);

  await orvi.click(".card button", "Copy number");
  await expect.poll(() => desktop.clipboard()).toBe(copy.value);

  await expect.poll(() => desktop.boundsOf(tray)).not.toEqual(emptyTray);
  await desktop.moveTo(centreOf(await desktop.boundsOf(tray)));
  await desktop.click();
  const menu = await until("the tray's menu", () => desktop.findMenu());
  await desktop.moveTo(centreOf(await desktop.boundsOf(menu)));
  await desktop.click();
  expect(await orvi.program.ended).toBe(0);
});

test("panel and strip snap to the edge they are dragged to, and keep it", async ({ orvi }) => {
  const storedEdge = async () => (await orvi.stored()).settings.dockEdge;
  await orvi.open();

  await orvi.drag(".brand-name", { x: 200, y: 200 });
  await expect.poll(() => orvi.bounds()).toEqual({ ...PANEL, x: 10 });
  await expect.poll(storedEdge).toBe("left");

  // The first click after a drag must not be lost.
  await orvi.click('[aria-label="Collapse Orvi to edge"]');
  await expect.poll(() => orvi.bounds()).toEqual({ ...STRIP, x: 2 });
  await orvi.find(".sliver.edge-left");
  await orvi.drag(".sliver", { x: 900, y: 950 });
  await expect.poll(() => orvi.bounds()).toEqual({ x: 845, y: 1060, width: 230, height: 18 });
  await orvi.find(".sliver.edge-bottom");

  await orvi.restart();
  expect(await orvi.bounds()).toEqual({ ...PANEL, x: 745, y: 190 });
});

test("the free window is resized by its border, hidden, maximized and docked again", async ({
  orvi,
  desktop,
}) => {
  const centred = { ...PANEL, x: 745 };
  const resized = { ...centred, width: 630 };
  await orvi.open();
  await orvi.invoke("set_settings", { patch: { windowMode: "free" } });
  await expect.poll(() => orvi.bounds()).toEqual(centred);
  await until("the page", () => orvi.page.evaluate(() => innerWidth === 430));

  await desktop.moveTo({ x: 1173, y: 500 });
  await desktop.holdingButton(() =>
    desktop.hoverUntil({ x: 1373, y: 500 }, "the resize", async () => {
      return (await orvi.bounds()).width === resized.width;
    }),
  );
  await expect
    .poll(async () => (await orvi.stored()).settings)
    .toMatchObject({ freeX: 745, freeY: 100, freeWidth: 630, freeHeight: 880 });

  for (const putAway of [() => desktop.press(SHORTCUT), () => orvi.invoke("minimize_window")]) {
    await putAway();
    await expect.poll(() => desktop.isVisible(orvi.window)).toBe(false);
    await desktop.press(SHORTCUT);
    await expect.poll(() => desktop.hasFocus(orvi.window)).toBe(true);
    await expect.poll(() => orvi.bounds()).toEqual(resized);
    expect(await desktop.run("xprop", "-id", orvi.window, "_NET_WM_STATE")).not.toContain("ABOVE");
  }

  await orvi.invoke("toggle_maximize");
  await expect.poll(() => orvi.bounds()).toMatchObject({ x: 0, width: 1920 });
  await orvi.invoke("set_settings", { patch: { windowMode: "edge" } });
  await expect.poll(() => orvi.bounds()).toEqual(PANEL);
});

test.describe(() => {
  test.use({ windowManager: "i3" });

  test("a window that was tiled in free mode docks in edge mode", async ({ orvi }) => {
    await orvi.open({ settings: { windowMode: "free" } });
    await expect.poll(() => orvi.bounds()).toMatchObject({ x: 0, width: 1920 });
    await orvi.invoke("set_settings", { patch: { windowMode: "edge" } });
    await expect.poll(() => orvi.bounds()).toEqual(PANEL);
    expect((await orvi.stored()).settings).toMatchObject({ dockEdge: "right" });
  });
});

test("cards keep their height after the page has been as narrow as the strip", async ({ orvi }) => {
  await orvi.open({ tasks: [aTask("Long", { body: "Many words. ".repeat(10) })] });
  const cardHeight = () => orvi.page.evaluate(() => document.querySelector(".card")?.clientHeight);
  const before = await cardHeight();

  // The window may shrink before the page hears of it, or grow only after.
  for (const { width } of [STRIP, PANEL]) {
    await orvi.page.evaluate((px) => document.body.style.setProperty("width", `${px}px`), width);
    await cardHeight();
  }
  expect(await cardHeight()).toBe(before);
});

const SCALED = [
  { name: "200 %", size: "3840x2160", scale: 2, resource: "Xft.dpi: 96", gdkScale: "2" },
  { name: "150 %", size: "2880x1620", scale: 1.5, resource: "Xft.dpi: 144", gdkScale: "1" },
];

for (const { name, size, scale, resource, gdkScale } of SCALED) {
  test.describe(() => {
    test.use({ screenSize: size });

    test(`at ${name} the panel has the same size and place to the eye`, async ({
      orvi,
      desktop,
    }) => {
      const scaled = (rect: object) =>
        Object.fromEntries(Object.entries(rect).map(([key, at]) => [key, Math.floor(at * scale)]));
      desktop.env.GDK_SCALE = gdkScale;
      await desktop.run("xrdb", "-nocpp", await desktop.writeFile("resources", `${resource}\n`));
      await orvi.open();
      expect(await orvi.bounds()).toEqual(scaled(PANEL));
      await expect.poll(() => orvi.page.evaluate(() => innerWidth)).toBe(PANEL.width);

      await desktop.press(SHORTCUT);
      await expect.poll(() => orvi.bounds()).toEqual(scaled(STRIP));
    });
  });
}
