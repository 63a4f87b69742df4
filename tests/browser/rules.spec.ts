import type { Locator, Page } from "@playwright/test";
import { aRule, button, expect, test } from "./support/orvi";

const pick = (scope: Page | Locator, name: string) => scope.getByRole("combobox", { name });
const lastAction = (page: Page) => page.locator(".action-card:not(.nested)").last();

test("a rule with nested follow-ups is written, tried, saved and fired", async ({ orvi, page }) => {
  await orvi.open();
  await orvi.openStudio("Rules");
  await expect(page.getByText("No rules yet.")).toBeVisible();
  await button(page, "New rule").click();
  await page.getByLabel("Rule name").fill("Large orders");
  await pick(page, "From source").selectOption("Inbox");
  await button(page, "Add condition").click();
  await page.getByLabel("Path of condition 1").fill("payload.total");
  await page.getByLabel("Operator of condition 1").selectOption(">");
  await page.getByLabel("Value of condition 1").pressSequentially("100.05");

  await pick(page, "Add action").selectOption("http_request");
  await pick(page, "Request method").selectOption("GET");
  await page.getByLabel("Request URL").fill("http://127.0.0.1:{{app.port}}/health");
  await page.getByLabel("Request body").clear();
  // With no key the decision fails, which leads to the innermost list.
  await pick(page, "on success action").selectOption("AI decision");
  const onError = page.locator(".nested").getByRole("group", { name: "On error" });
  await onError.getByLabel("Toast message").fill("Check {{payload.total}} by hand");
  await pick(onError, "on error action").selectOption("Set field");
  await pick(onError, "New value").selectOption("critical");

  await page.getByTitle("Test rule against sample payload").click();
  const dialog = page.getByRole("dialog", { name: "Test rule" });
  await expect(button(dialog, "Close test dialog")).toBeFocused();
  await expect(dialog).toContainText("Tests your unsaved draft");
  for (const [payload, verdict, detail] of [
    ['{"total": ', "Would not match", "Invalid JSON payload: "],
    ['{"total": 100.04}', "Would not match", "Conditions did not match"],
    ['{"total": 250}', "Would match", `http_request: ${orvi.webhookUrl("/health")}`],
  ] as const) {
    await dialog.getByLabel("Sample payload (JSON)").fill(payload);
    await expect(dialog.locator(".test-badge")).toBeHidden();
    await button(dialog, "Run test").click();
    await expect(dialog.locator(".test-badge")).toHaveText(verdict);
    await expect(dialog).toContainText(detail);
  }
  await page.keyboard.press("Escape");
  await expect(page.getByTitle("Test rule against sample payload")).toBeFocused();
  expect((await orvi.api.getState()).activity).toEqual([]);

  await button(page, "Save rule").click();
  await expect(button(page, "Saved")).toBeVisible();
  await orvi.openStudio("Activity");
  await orvi.post("inbox", { title: "Order 7", total: 250 });
  const log = page.locator(".activity-list");
  await expect(log).toContainText("Rule fired · Large orders");
  await expect(log).toContainText("Check 250 by hand");

  // What was saved is no longer an unsaved edit, however the back end has written it.
  await button(page, "Back to board").click();
  await expect(page.locator(".card.pri-critical")).toContainText("Order 7");
});

test("unsaved edits outlast reloads and the switch, and go only when discarded", async ({
  orvi,
  page,
}) => {
  await orvi.open({ rules: [aRule("First")] });
  await orvi.openStudio("Rules");
  await button(page, "Edit rule First").click();
  const name = page.getByLabel("Rule name");
  await name.fill("Draft");

  await page.getByRole("switch", { name: "Disable rule Draft" }).click();
  await expect(page.locator(".studio-pill")).toHaveText("0 rules on");
  expect(orvi.callsOf("save_rule")).toEqual([{ input: { id: "First", enabled: false } }]);

  orvi.intercept("save_rule", () => ({ error: "Disk full" }));
  await page.getByRole("switch", { name: "Enable rule Draft" }).click();
  await expect(page.locator(".toast")).toHaveText("Could not save rule: Disk full");
  await expect(page.getByTitle("Rule paused")).toBeVisible();
  await button(page, "Save rule").click();

  await orvi.openStudio("Channels");
  await button(page, "Back to board").click();
  await button(page.getByRole("alertdialog"), "Cancel").click();
  await orvi.openStudio("Rules");
  await expect(name).toHaveValue("Draft");
  await expect(button(page, "Save rule")).toBeEnabled();

  await button(page, "Collapse rule Draft").click();
  await button(page, "Discard changes").click();
  await button(page, "Edit rule First").click();
  await expect(name).toHaveValue("First");
  await button(page, "Back to board").click();
  await expect(page.locator(".studio")).toBeHidden();
});

test("an open card shows what is stored: after its own save, and after a change elsewhere", async ({
  orvi,
  page,
}) => {
  await orvi.open({ rules: [aRule("Orders", { enabled: false })] });
  await orvi.openStudio("Rules");
  await button(page, "Edit rule Orders").click();
  const event = page.getByLabel("When this event fires");
  await event.fill("");
  await button(page, "Save rule").click();
  await expect(button(page, "Saved")).toBeVisible();
  await expect(event).toHaveValue("*");
  expect((await orvi.api.getState()).rules[0]?.event).toBe("*");

  // As a restore does: the untouched card takes the stored rule.
  await orvi.api.saveRule({ id: "Orders", enabled: true, event: "task.created" });
  await orvi.emit("tasks:changed");
  await expect(event).toHaveValue("task.created");
  await expect(page.getByRole("switch", { name: "Disable rule Orders" })).toBeVisible();
  await expect(button(page, "Saved")).toBeVisible();
});

test("rules are made from templates, moved and deleted, and the focus keeps up", async ({
  orvi,
  page,
}) => {
  await orvi.open({ rules: [aRule("A"), aRule("B")] });
  await orvi.openStudio("Rules");
  const names = page.locator(".rule-name");
  const triage = "AI triage → priority + summary";

  await pick(page, "Start from a template").selectOption("ai");
  await expect(page.locator(".rule-card.open.disabled")).toContainText(triage);
  await expect(pick(page, "Start from a template")).toHaveValue("");

  await button(page, "Move rule down").first().press("Enter");
  await expect(names).toHaveText(["B", "A", triage]);
  await page.keyboard.press("Enter");
  await expect(names).toHaveText(["B", triage, "A"]);
  await expect(button(page, "Move rule down").last()).toBeDisabled();
  await expect(button(page, "Move rule up").last()).toBeFocused();

  await page.getByTitle("Delete rule").press("Enter");
  await expect(button(page, "Cancel")).toBeFocused();
  await page.keyboard.press("Enter");
  await expect(page.getByTitle("Delete rule")).toBeFocused();
  await page.keyboard.press("Enter");
  await button(page, "Yes").click();
  await expect(names).toHaveText(["B", "A"]);
});

test("the editors store what they show, and keep what they do not know", async ({ orvi, page }) => {
  const unknown = { type: "teleport", value: { to: ["moon"] } };
  const conditions = [{ path: "payload.", op: "rhymes_with", value: null }];
  const actions = [unknown, { type: "create_task", priority: "soon" }, { type: "add_button" }];
  await orvi.open({ rules: [aRule("Odd", { sourceId: "gone", conditions, actions })] });
  await orvi.openStudio("Rules");
  await button(page, "Edit rule Odd").click();
  await expect(button(page, "Remove action 1: teleport")).toBeVisible();
  await expect(pick(page, "Priority")).toHaveValue("soon");
  await expect(page.getByRole("alert")).toContainText("A condition path has an empty segment");

  await page.getByLabel("Value of condition 1").pressSequentially('"42"');
  await pick(page, "When the button is clicked").selectOption("Open file or folder");
  await page.getByLabel("File or folder path").fill("/srv/{{payload.file}}");
  await pick(page, "Add action").selectOption("set_field");
  await pick(lastAction(page), "Field").selectOption("channel");
  await pick(page, "Add action").selectOption("emit_event");
  const data = page.getByLabel("Event data (optional)");
  await data.clear();
  await data.pressSequentially('{ "b": 1.50, "a": [] }');
  await button(page, "Remove action 2: Create task").click();
  await button(page, "Save rule").click();
  await expect(button(page, "Saved")).toBeVisible();

  expect((await orvi.api.getState()).rules[0]).toMatchObject({
    sourceId: "gone",
    conditions: [{ path: "payload.", op: "rhymes_with", value: "42" }],
    actions: [
      unknown,
      { action: { label: "New button", type: "open_path", value: "/srv/{{payload.file}}" } },
      { field: "channel", value: "manual" },
      { event: "custom.event", data: { a: [], b: 1.5 } },
    ],
  });
});
