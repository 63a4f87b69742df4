import AxeBuilder from "@axe-core/playwright";
import type { Locator, Page } from "@playwright/test";
import { CHANNELS, PRIORITIES, RULE_ACTION_TYPES } from "../../ui/src/lib/vocabulary";
import { defaultAction } from "../../ui/src/model/actionDefaults";
import type { StartData } from "../support/node/dataFile";
import { echoPackage } from "../support/node/echoPackage";
import { aRule, aSource, aTask, button, expect, test } from "./support/orvi";

const LONG = "Unbroken".repeat(12);
const TABS = ["Rules", "Channels", "Connectors", "Activity", "Settings"] as const;

/** Every colour of the page, and texts too long for any line. Older data gains the samples. */
const CROWDED: StartData = {
  version: 1,
  sources: [aSource({ label: LONG })],
  rules: [aRule(LONG, { actions: [{ type: "notify", message: LONG }] })],
  tasks: CHANNELS.map(({ value: channel }, index) =>
    aTask(`${index} ${LONG}`, {
      channel,
      body: LONG,
      sourceLabel: LONG,
      priority: PRIORITIES[index % PRIORITIES.length] ?? "",
      dueAt: index === 0 ? null : Date.now() + (index - 2) * 300_000,
      via: "ai",
      actions: [{ id: "a", label: LONG, type: index % 2 ? "channel_action" : "done" }],
    }),
  ),
  activity: ["rule", "action", "http", "ai", "notify", LONG].map((kind, index) => ({
    id: kind,
    at: 0,
    kind,
    ok: index % 2 === 0,
    title: LONG,
    detail: LONG,
  })),
};

async function expectUsable(page: Page) {
  // "No deadline" is faint on purpose: it tells of nothing to attend to.
  const { violations } = await new AxeBuilder({ page }).exclude(".due-none").analyze();
  const serious = violations.filter(({ impact }) => impact === "serious" || impact === "critical");
  expect(serious.flatMap(({ id, nodes }) => nodes.map(({ html }) => `${id}: ${html}`))).toEqual([]);

  const sideways = await page
    .locator(".panel, .scroll-area, .dialog-panel")
    .evaluateAll((areas) =>
      areas.filter((area) => area.scrollWidth > area.clientWidth).map((area) => area.className),
    );
  expect(sideways).toEqual([]);
}

test.describe("in the narrowest window, nothing is inaccessible or too wide", () => {
  test.use({ viewport: { width: 360, height: 880 } });
  test.beforeEach(({ orvi }) => orvi.open(CROWDED));

  test("on the board, in a dialog and on the strip", async ({ orvi, page }) => {
    await expectUsable(page);
    await page.getByTitle("Delete task").first().click();
    await expectUsable(page);
    await orvi.emit("win:collapsed", true);
    await expectUsable(page);
  });

  for (const tab of TABS) {
    test(`on the ${tab} tab, with all that unfolds unfolded`, async ({ orvi, page }) => {
      await orvi.openStudio(tab);
      const folded = page.locator(".rule-title-btn, .source-name, .model-select-btn");
      for (const opener of await folded.filter({ visible: true }).all()) await opener.click();
      await expectUsable(page);
    });
  }

  test("in every action editor, ten follow-ups deep, and in a dry run", async ({ orvi, page }) => {
    let deep = defaultAction("set_field");
    for (let level = 0; level < 10; level++) deep = { type: "ai_decide", onError: [deep] };
    await orvi.api.saveRule({
      id: LONG,
      match: "any",
      conditions: ["payload.", LONG].map((path) => ({ path, op: "not_exists" })),
      actions: [
        ...RULE_ACTION_TYPES.map(({ value }) => defaultAction(value)),
        { type: LONG },
        deep,
      ],
    });
    await page.reload();
    await orvi.openStudio("Rules");
    await page.getByRole("button", { name: `Edit rule ${LONG}` }).click();
    await page.getByTitle("Delete rule").click();
    await expectUsable(page);

    await page.getByRole("button", { name: `Test rule ${LONG}` }).click();
    await page.getByRole("button", { name: "Run test" }).click();
    await expect(page.locator(".test-badge")).toHaveText("Would match");
    await expectUsable(page);
  });

  test("in a review, the marketplace and a module's cards", async ({ orvi, page, market }) => {
    const { file, bytes, sha256 } = echoPackage({ name: LONG, description: LONG, author: LONG });
    const versions = [{ version: "2.0.0", url: "echo.omod", sha256 }];
    market.serve("/market/index.json", { modules: [{ id: "echo", name: LONG, versions }] });
    await orvi.api.installModule(file.name, bytes, sha256);
    await page.reload();
    await orvi.openStudio("Connectors");
    await page.locator("input[type=file]").setInputFiles(file);
    await expect(page.locator(".module-card, .module-update-row")).toHaveCount(4);
    await expectUsable(page);

    await orvi.openStudio("Channels");
    await page.getByTitle("Configure").first().click();
    await page.getByLabel("Greeting").fill(LONG);
    await expectUsable(page);
  });
});

test("the main road needs only the keyboard", async ({ orvi, page }) => {
  const { keyboard } = page;
  async function tabTo(target: Locator) {
    await expect(target).toBeVisible();
    for (let presses = 0; presses < 40; presses++) {
      if (await target.evaluate((element) => element === document.activeElement)) break;
      await keyboard.press("Tab");
    }
    await expect(target).toBeFocused();
    await expect(target).toHaveCSS("outline-style", "solid");
  }
  async function activate(target: Locator) {
    await tabTo(target);
    await keyboard.press("Enter");
  }
  await orvi.open();

  await activate(button(page, "Open automation studio"));
  await activate(button(page, "New rule"));
  await expect(page.locator(".studio-pill")).toHaveText("1 rule on");
  await orvi.post("inbox", { title: "Sign the lease" });

  await tabTo(page.getByRole("tab", { name: "Rules" }));
  await keyboard.press("ArrowLeft");
  await expect(page.getByRole("tab", { name: "Settings", selected: true })).toBeFocused();
  await keyboard.press("ArrowLeft");
  await expect(page.getByRole("tabpanel")).toContainText("Rule fired · New rule");

  await activate(button(page, "Back to board"));
  await activate(button(page, "Done (Card only)"));
  await expect(page.getByRole("heading", { name: "All clear" })).toBeVisible();

  await tabTo(page.getByPlaceholder("Add a task for yourself…"));
  await keyboard.type("Post the lease\n");
  await activate(button(page, "Delete task Post the lease"));
  await activate(button(page, "Delete task"));
  await expect(page.locator(".toast")).toHaveText("Task deleted");

  await activate(button(page, "Collapse Orvi to edge"));
  await activate(page.locator(".sliver"));
  await expect(button(page, "Done 1")).toBeVisible();
});
