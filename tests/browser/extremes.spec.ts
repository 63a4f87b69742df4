import { readFile, writeFile } from "node:fs/promises";
import { join } from "node:path";
import type { Page } from "@playwright/test";
import { echoPackage } from "../support/node/echoPackage";
import { aTask, button, expect, type Orvi, test } from "./support/orvi";

const LATEST = "9223372036854775807";
const EARLIEST = "-9223372036854775808";

/** JSON in which a text "<digits>" stands for the bare number, exactly as it is written there. */
const exactJson = (value: unknown) => JSON.stringify(value).replace(/"<([-+.\de]+)>"/g, "$1");

const card = (page: Page, title: string) => page.getByRole("article").filter({ hasText: title });

/** Posts the text as it is, since a number of JavaScript would round the values. */
async function postText(orvi: Orvi, text: string): Promise<void> {
  await orvi.webhookReady();
  const headers = { "x-orvi-token": (await orvi.api.getState()).sources[0]?.token ?? "" };
  const response = await fetch(orvi.webhookUrl("/ingest/inbox"), {
    method: "POST",
    headers,
    body: text,
  });
  expect(response.status, await response.text()).toBe(201);
}

/** Brings back the data with the extreme numbers in place of the test's markers. */
async function restore(orvi: Orvi, members: object): Promise<void> {
  const backup = JSON.parse(await orvi.api.exportData());
  await orvi.api.importData(exactJson({ ...backup, ...members }));
}

/** An installed module whose schedule is beyond a double's integers, and its last run beyond dates. */
async function installFarModule(orvi: Orvi): Promise<void> {
  const { bytes, sha256 } = echoPackage({ schedule: { seconds: 2 ** 53 } });
  await orvi.api.installModule("echo.omod", bytes, sha256);
  const file = join(orvi.folder, "data/app.orvi.panel/modules/state.json");
  const state = JSON.parse(await readFile(file, "utf8"));
  for (const instance of Object.values<{ lastRunAt: unknown }>(state.modules)) {
    instance.lastRunAt = `<${LATEST}>`;
  }
  await writeFile(file, exactJson(state));
}

test("no time or number that the back end holds keeps a view from drawing", async ({
  orvi,
  page,
}) => {
  await orvi.start();
  const { settings } = await orvi.api.getState();
  await restore(orvi, {
    tasks: [
      aTask("Made at the end of time", { createdAt: `<${LATEST}>` as never }),
      aTask("Put off", {
        actions: [
          { id: "past-doubles", label: "Snooze past doubles", type: "snooze", value: 2 ** 53 + 1 },
          { id: "forever", label: "Snooze for ever", type: "snooze", value: 1e300 },
        ],
      }),
      aTask("Done at the end of time", {
        status: "done",
        createdAt: `<${EARLIEST}>` as never,
        dueAt: `<${LATEST}>` as never,
        doneAt: `<${LATEST}>` as never,
      }),
    ],
    activity: [
      { id: "late", at: `<${LATEST}>`, kind: "rule", ok: true, title: "Late", detail: "" },
      { id: "early", at: `<${EARLIEST}>`, kind: "rule", ok: true, title: "Early", detail: "" },
    ],
    settings: { ...settings, collapsedThickness: 2 ** 53, collapsedLength: 2 ** 53 },
  });
  await installFarModule(orvi);
  await page.goto("/");
  await expect(page.locator(".topbar")).toBeVisible();

  await postText(orvi, `{"title": "Due at the end of time", "dueAt": ${LATEST}}`);
  await postText(orvi, '{"title": "Due in a googol", "dueInMinutes": 1e300}');
  await expect(card(page, "Due at the end of time")).toContainText("in the far future");
  await expect(card(page, "Due in a googol")).toContainText("in the far future");
  await expect(card(page, "Made at the end of time")).toContainText("No deadline");

  await button(page, "Snooze past doubles (Card only)").click();
  await expect(card(page, "Put off")).toContainText("in the far future");
  await button(page, "Snooze for ever (Card only)").click();
  await button(page, "Done 1").click();
  await expect(card(page, "Done at the end of time")).toContainText("in the far future");

  await postText(orvi, '{"title": "Still arriving", "dueInMinutes": 5}');
  await expect(card(page, "Still arriving")).toContainText("in 5 min");

  await orvi.openStudio("Activity");
  await expect(page.locator(".activity-time")).toContainText(["far future", "distant past"]);
  await orvi.openStudio("Settings");
  await expect(page.getByText("Thickness 9.01e+15 px")).toBeVisible();
  await expect(page.getByText("Length 9.01e+15 px")).toBeVisible();
  await orvi.openStudio("Channels");
  await page.getByRole("button", { name: "Configure Inbox" }).click();
  await expect(page.locator(".module-meta")).toContainText("every 9.01e+15s");
  await expect(page.locator(".module-meta")).toContainText("last run in the far future");
  await expect(page.locator(".view-error")).toHaveCount(0);
});

test("a view that throws shows its error in its place, and the rest goes on", async ({
  orvi,
  page,
}) => {
  // Formats throw, as they do for a time that is no date.
  await page.addInitScript(() => {
    Object.defineProperty(Intl.DateTimeFormat.prototype, "format", {
      get: () => () => {
        throw new RangeError("Invalid time value");
      },
    });
  });
  await orvi.open({
    tasks: [aTask("Tomorrow", { dueAt: Date.now() + 30 * 3_600_000 }), aTask("Some day")],
    activity: [{ id: "a", at: 0, kind: "rule", ok: true, title: "Fired", detail: "" }],
  });

  await expect(card(page, "Some day")).toContainText("No deadline");
  await expect(page.getByRole("alert")).toHaveText(
    "This task could not be shown: Invalid time value",
  );
  await orvi.post("inbox", { title: "Arrived later" });
  await expect(card(page, "Arrived later")).toBeVisible();

  await orvi.openStudio("Activity");
  await expect(page.getByRole("alert")).toHaveText(
    "The Activity tab could not be shown: Invalid time value",
  );
  await orvi.openStudio("Settings");
  await expect(page.getByRole("heading", { name: "Global shortcut" })).toBeVisible();
  await expect(page.locator(".view-error")).toHaveCount(0);
});

test("a board that throws leaves the studio its own place", async ({ orvi, page }) => {
  // Only the board's lists follow sizes, so the board alone throws.
  await page.addInitScript(() => {
    window.ResizeObserver = class {
      constructor() {
        throw new Error("No sizes");
      }
    } as never;
  });
  await orvi.open({ tasks: [aTask("Unseen")] });

  await expect(page.getByRole("alert")).toHaveText("The board could not be shown: No sizes");
  await button(page, "Open automation studio").click();
  await expect(page.getByRole("tab", { name: "Rules", selected: true })).toBeVisible();
  await expect(page.locator(".view-error")).toHaveCount(0);
});

test("what throws around the views takes the page until new data comes", async ({ orvi, page }) => {
  // The dialog's focus trap measures its controls, so a dialog throws while this is set.
  await page.addInitScript(() => {
    const measure = Element.prototype.getClientRects;
    Element.prototype.getClientRects = function (this: Element) {
      if ("breakMeasures" in window) throw new Error("No layout");
      return measure.call(this);
    };
  });
  await orvi.open({ tasks: [aTask("Before")] });
  await page.evaluate(() => Object.assign(window, { breakMeasures: true }));

  await button(page, "Delete all").click();
  await expect(page.getByRole("alert")).toHaveText("Orvi could not be shown: No layout");
  await expect(page.locator(".topbar")).toBeHidden();

  await page.evaluate(() => Reflect.deleteProperty(window, "breakMeasures"));
  await orvi.post("inbox", { title: "After" });
  await expect(card(page, "After")).toBeVisible();
  await expect(card(page, "Before")).toBeVisible();
  await expect(page.locator(".view-error")).toHaveCount(0);
});
