import { once } from "node:events";
import { mkdir, readFile, writeFile } from "node:fs/promises";
import { createServer } from "node:http";
import type { AddressInfo } from "node:net";
import { dirname, join } from "node:path";
import type { Page } from "@playwright/test";
import { aRule, aTask, button, expect, test } from "./support/orvi";

async function chooseFile(page: Page, label: string, mimeType: string, content: string | Buffer) {
  const chooser = page.waitForEvent("filechooser");
  await button(page, label).click();
  await (await chooser).setFiles({ name: "chosen", mimeType, buffer: Buffer.from(content) });
}

test.beforeEach(async ({ orvi }) => {
  await orvi.open({ tasks: [aTask("Precious")], rules: [aRule("Mine")] });
  await orvi.openStudio("Settings");
});

test("window and webhook settings reach the back end", async ({ orvi, page }) => {
  const port = page.getByRole("textbox", { name: "Port" });
  await port.clear();
  await port.pressSequentially("8x0");
  await expect(port).toHaveValue("80");
  await expect(button(page, "Save")).toBeDisabled();
  await port.pressSequentially("80");
  await page.getByLabel("Collapsed tray thickness").fill("24");

  // The answers to other changes leave the unsaved fields alone.
  await page.getByRole("switch", { name: "Always on top" }).click();
  await button(page, "Left").click();
  await expect(button(page, "Left")).toHaveAttribute("aria-pressed", "true");

  await button(page, "Save").click();
  await expect(page.getByText("Endpoint: http://127.0.0.1:8080/ingest/<sourceId>")).toBeVisible();
  await expect(page.getByRole("alert")).toHaveText(
    "Orvi is not listening on port 8080 yet. Port changes take effect after restarting Orvi.",
  );
  await button(page, "Apply tray size").click();
  await button(page, "Free window").click();
  await expect(button(page, "Close Orvi")).toBeVisible();

  // The tray size is saved while the page goes on to the next click.
  await expect
    .poll(async () => (await orvi.api.getState()).settings)
    .toMatchObject({
      webhookPort: 8080,
      collapsedThickness: 24,
      alwaysOnTop: false,
      dockEdge: "left",
      windowMode: "free",
    });
});

test("a shortcut is recorded and saved, and a refusal is shown", async ({ orvi, page }) => {
  const card = page.getByRole("region", { name: "Global shortcut" });
  const recorder = card.getByTitle("Click, then press your shortcut");
  await expect(button(page, "Save shortcut")).toBeDisabled();

  await recorder.click();
  await page.keyboard.press("Shift+K");
  await expect(recorder).toContainText("Press keys…");
  await page.keyboard.press("Control+Alt+Space");
  await expect(recorder.locator("kbd")).toHaveText(["Ctrl", "Alt", "Space"]);

  orvi.intercept("set_shortcut", () => ({ error: "It is taken" }));
  await button(page, "Save shortcut").click();
  await expect(card.getByRole("alert")).toHaveText("It is taken");

  orvi.intercept("set_shortcut");
  await button(page, "Save shortcut").click();
  await expect(card.getByRole("status")).toHaveText("Active globally · Ctrl+Alt+Space");
  await expect(card.getByRole("alert")).toBeHidden();
});

test("a restored shortcut is told apart from the one in force, and can be put in force", async ({
  orvi,
  page,
}) => {
  const status = page.getByRole("region", { name: "Global shortcut" }).getByRole("status");
  await expect(status).toHaveText("Active globally · Ctrl+Shift+Space");
  const backup = JSON.parse(await orvi.api.exportData());
  backup.settings.toggleShortcut = "Alt+J";
  await chooseFile(page, "Import backup", "application/json", JSON.stringify(backup));
  await button(page, "Restore backup").click();
  await expect(status).toHaveText(
    "Not registered: restored from a backup, and not in force until it is saved",
  );

  await button(page, "Save shortcut").click();
  await expect(status).toHaveText("Active globally · Alt+J");
  await expect(button(page, "Save shortcut")).toBeDisabled();
});

test("a model is fetched from the typed endpoint, picked by keyboard and saved", async ({
  orvi,
  page,
}) => {
  const endpoint = createServer((request, response) => {
    const ids =
      request.headers.authorization === "Bearer secret" ? ["big", "small", "smaller"] : [];
    response.end(JSON.stringify({ data: ids.map((id) => ({ id })) }));
  });
  await once(endpoint.listen(0, "127.0.0.1").unref(), "listening");
  const aiBaseUrl = `http://127.0.0.1:${(endpoint.address() as AddressInfo).port}/v1`;
  const card = page.getByRole("region", { name: "AI decisions (BYOK)" });
  await expect(card).toContainText("encrypted at rest (AES-256-GCM");

  await button(page, "OpenRouter").click();
  await expect(button(page, "Save AI settings")).toBeDisabled();
  await card.getByLabel("Base URL").fill(aiBaseUrl);
  await button(page, "Fetch models").click();
  await expect(card.getByRole("alert")).toContainText("No models returned by endpoint");

  await card.getByLabel("API key (optional for local)").fill(" secret ");
  await button(page, "Fetch models").click();
  await expect(card).toContainText("3 model(s) available");
  await card.getByRole("combobox").press("Enter");
  await page.keyboard.type("SMALL");
  await expect(card.getByRole("option")).toHaveText(["small", "smaller"]);
  // The keys work from any control of the picker.
  await page.keyboard.press("Shift+Tab");
  await page.keyboard.press("End");
  await page.keyboard.press("Enter");
  await expect(card.getByRole("combobox")).toBeFocused();

  await button(page, "Save AI settings").click();
  await expect(button(page, "Saved")).toBeDisabled();
  const { settings } = await orvi.api.getState();
  expect(settings).toMatchObject({ aiBaseUrl, aiModel: "smaller", aiApiKey: "secret" });
});

test("an AI key that cannot be sealed is refused with the key file's name", async ({
  orvi,
  page,
}) => {
  const keyFile = join(orvi.folder, "state", "app.orvi.panel", "secret.key");
  await mkdir(dirname(keyFile), { recursive: true });
  await writeFile(keyFile, "");
  const card = page.getByRole("region", { name: "AI decisions (BYOK)" });
  await card.getByLabel("API key", { exact: true }).fill("sk-new");
  await button(page, "Save AI settings").click();
  await expect(page.locator(".toast")).toHaveText(
    `Could not save settings: The AI key cannot be sealed: ${keyFile} holds no key`,
  );
  await expect(button(page, "Save AI settings")).toBeEnabled();
  expect((await orvi.api.getState()).settings.aiApiKey).toBe("");
});

test("models that arrive after the provider was changed are dropped", async ({ orvi, page }) => {
  orvi.intercept("fetch_ai_models", async (): Promise<{ ok: string[] }> => {
    await button(page, "Ollama (local)").click();
    return { ok: ["stale"] };
  });
  await button(page, "Fetch models").click();
  await expect(page.getByLabel("Base URL")).toHaveValue(/11434/);

  await page.getByRole("combobox", { name: "Model" }).click();
  await expect(page.locator(".model-option")).toHaveCount(4);
});

test("relay settings are applied, and the status follows the connection", async ({
  orvi,
  page,
}) => {
  const card = page.getByRole("region", { name: "n8n relay (beta)" });
  // The webhook server answers there, but is no relay.
  const relayUrl = `ws://127.0.0.1:${orvi.webhookPort}`;
  await card.getByLabel("Relay URL").fill(relayUrl);
  await card.getByLabel("Channel").fill(" ");
  await card.getByLabel("Relay token").fill("shared");
  await expect(button(page, "Apply relay settings")).toBeDisabled();

  await card.getByRole("switch").click();
  await button(page, "Apply relay settings").click();

  await expect(button(page, "Applied")).toBeDisabled();
  await expect(card.getByRole("status")).toContainClass("bad");
  await expect(card.getByRole("status")).toHaveText("Connecting…");
  expect(orvi.callsOf("relay_start")).toEqual([
    { url: relayUrl, channel: "alpha", token: "shared" },
  ]);

  await card.getByRole("switch").click();
  await expect(card.getByRole("status")).toContainText("Offline");
});

test("a custom sound is checked and kept, and one that cannot be decoded still chimes", async ({
  page,
}) => {
  const problem = page.getByRole("region", { name: "Sounds" }).getByRole("alert");
  await chooseFile(page, "Custom sound", "text/plain", "Hello");
  await expect(problem).toHaveText("Choose an audio file.");
  await chooseFile(page, "Custom sound", "audio/wav", Buffer.alloc(1_048_577));
  await expect(problem).toHaveText("Sound file must be under 1 MB.");

  await chooseFile(page, "Custom sound", "audio/wav", "noise");
  await expect(button(page, "Use default chime")).toBeVisible();
  await page.getByLabel("Sound volume").fill("0");
  await button(page, "Preview").click();
  await expect(problem).toHaveText("No audio output is available in this environment.");

  await page.getByLabel("Sound volume").fill("35");
  await button(page, "Preview").click();
  await expect(problem).toBeHidden();
  const stored = await page.evaluate(() => JSON.parse(localStorage["orvi-sound"]));
  expect(stored).toEqual({
    enabled: true,
    volume: 0.35,
    dataUrl: "data:audio/wav;base64,bm9pc2U=",
  });
});

test("an exported backup restores the data, and another file changes nothing", async ({
  orvi,
  page,
}) => {
  const result = page.getByRole("region", { name: "Export / backup" }).getByRole("status");
  async function restore(content: string | Buffer) {
    await chooseFile(page, "Import backup", "application/json", content);
    await button(page, "Restore backup").click();
  }

  const downloading = page.waitForEvent("download");
  await button(page, "Export backup").click();
  const download = await downloading;
  expect(download.suggestedFilename()).toMatch(/^orvi-backup-\d{4}-\d\d-\d\d\.json$/);
  await expect(result).toHaveText("Backup downloaded");

  await restore("{}");
  await expect(result).toHaveText("Import failed: Backup appears invalid (missing settings)");
  expect((await orvi.api.getState()).tasks).toHaveLength(1);

  await orvi.api.deleteAllTasks();
  await orvi.emit("tasks:changed");
  await expect(page.locator(".brand-count")).toHaveText("0");
  await restore(await readFile(await download.path()));
  await expect(result).toHaveText("Restored · 1 tasks, 1 sources, 1 rules");
  await button(page, "Back to board").click();
  await expect(page.getByRole("article")).toContainText("Precious");
});
