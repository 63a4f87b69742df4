import { spawn } from "node:child_process";
import { once } from "node:events";
import { readdir } from "node:fs/promises";
import type { Page } from "@playwright/test";
import { aSource, expect, type Orvi, test } from "./support/orvi";

/** Copies the open card's sample and enters it at the prompt of a shell in the test's folder. */
async function runCopiedSample(orvi: Orvi, page: Page, [shell = "", ...options]: string[]) {
  await page.getByTitle("Copy curl including token").click();
  await expect(page.locator(".toast")).toHaveText("curl copied with token");
  const { text } = orvi.callsOf("copy_text").at(-1) as { text: string };

  await orvi.webhookReady();
  const env = { PATH: process.env.PATH, HISTFILE: "/dev/null" };
  // Its own session keeps an interactive shell away from the terminal of the test run.
  const child = spawn(shell, options, { cwd: orvi.folder, env, detached: true });
  child.stdin.end(`${text}\n`);
  await once(child, "close");
}

test("a new channel takes a task from its copied cURL sample", async ({ orvi, page }) => {
  await orvi.open({ sources: [] });
  await orvi.openStudio("Channels");
  const name = page.getByLabel("Channel name");
  await name.fill("  Helpdesk ");
  await page.getByLabel("Channel type").selectOption("Email");
  await page.getByLabel("Default priority").selectOption("low");

  orvi.intercept("save_source", () => ({ error: "Disk full" }));
  await name.press("Enter");
  await expect(page.locator(".toast")).toHaveText("Could not save source: Disk full");
  orvi.intercept("save_source");
  await name.press("Enter");
  await expect(page.locator(".source-name")).toHaveText("HelpdeskEmail · default low");
  await expect(name).toBeEmpty();

  const card = page.locator(".source-card");
  await page.getByTitle("Configure").click();
  await page.getByRole("button", { name: "Show token for Helpdesk" }).click();
  await page.getByRole("button", { name: "PowerShell" }).click();
  await expect(card.locator("pre")).toContainText('"x-orvi-token" = "orvi_');
  // The token hides again, and the chosen format stays.
  await page.getByTitle("Collapse", { exact: true }).click();
  await page.getByTitle("Configure").click();
  await expect(card.locator("pre")).toContainText('"x-orvi-token" = "YOUR_SOURCE_TOKEN"');
  await expect(card).not.toContainText("orvi_");
  await page.getByRole("button", { name: "cURL" }).click();

  await runCopiedSample(orvi, page, ["sh"]);
  await page.getByRole("button", { name: "Back to board" }).click();
  await expect(page.getByRole("article")).toContainText("New item");

  // What is typed while a channel is being added stays.
  await orvi.openStudio("Channels");
  await name.fill("Billing");
  const release = orvi.hold("save_source");
  await name.press("Enter");
  await name.fill("Refunds");
  release();
  await expect(page.locator(".source-name")).toContainText(["Helpdesk", "Billing"]);
  await expect(name).toHaveValue("Refunds");
});

for (const shell of [["sh"], ["bash", "--norc", "-i"]]) {
  test(`a hostile id and token stay inside their quotes in ${shell[0]}`, async ({ orvi, page }) => {
    const id = 'a";>quote;"$(>dollar)`>tick`\'!!{x,y}[1-2]\\';
    const token = `${id}" ; touch token ; "\\`;
    await orvi.open({ sources: [aSource({ id, token })] });
    await orvi.openStudio("Channels");
    await page.getByTitle("Configure").click();
    const filesBefore = await readdir(orvi.folder);

    await runCopiedSample(orvi, page, shell);
    expect(await readdir(orvi.folder)).toEqual(filesBefore);
    expect((await orvi.api.getState()).tasks).toMatchObject([{ title: "New item", sourceId: id }]);
  });
}

test("a source of an unknown kind is tested, changed and deleted", async ({ orvi, page }) => {
  const source = aSource({ channel: "fax", defaultPriority: "soon", token: "" });
  await orvi.open({ sources: [source] });
  await orvi.openStudio("Channels");
  const card = page.locator(".source-card");
  await card.getByText("fax · default soon").click();
  await expect(card).toContainText("(open — no token)");
  await expect(card).not.toContainText("x-orvi-token");

  await card.getByRole("button", { name: "Send test task" }).click();
  await expect(page.locator(".toast")).toHaveText("Test webhook sent through the engine");
  await card.getByRole("combobox", { name: "Default" }).selectOption("high");
  await card.getByRole("switch", { name: "Disable source Inbox" }).click();
  await expect(card.getByTitle("Enable the source first")).toBeDisabled();
  await expect
    .poll(() => orvi.api.getState())
    .toMatchObject({
      sources: [{ channel: "fax", defaultPriority: "high", enabled: false, token: "" }],
      tasks: [{ title: "Webhook test → Inbox" }],
    });

  await card.getByRole("button", { name: "Delete source" }).click();
  await card.getByRole("button", { name: "Yes, delete" }).click();
  await expect(card).toBeHidden();
});
