import { readFile } from "node:fs/promises";
import { join } from "node:path";
import type { Locator, Page } from "@playwright/test";
import type { Settings } from "../../ui/src/model/records";
import { dataFileIn } from "../support/node/dataFile";
import { FileServer } from "../support/node/fileServer";
import { listeningRelay } from "../support/node/listeningRelay";
import { aRule, button, expect, type Orvi, test } from "./support/orvi";
import { sealedElsewhere } from "./support/sealed";

// The AI key and the relay token of a data file that was carried here from another machine.

const KEY_NOTE = "The saved key was sealed on another machine or under another key";
const TOKEN_NOTE = "The saved token was sealed on another machine or under another key";

const aiCard = (page: Page) => page.getByRole("region", { name: "AI decisions (BYOK)" });
const relayCard = (page: Page) => page.getByRole("region", { name: "n8n relay (beta)" });

async function storedSettings(orvi: Orvi): Promise<Settings> {
  const file = dataFileIn(join(orvi.folder, "data"));
  return JSON.parse(await readFile(file, "utf8")).settings;
}

/** Restores the data with a secret that was sealed elsewhere, as another machine's backup has it. */
async function restoreSealed(orvi: Orvi, member: "aiApiKey" | "relayToken") {
  const backup = JSON.parse(await orvi.api.exportData());
  backup.settings[member] = sealedElsewhere();
  await orvi.api.importData(JSON.stringify(backup));
  await orvi.emit("tasks:changed");
}

test("an AI key that did not open stays stored through saves of other AI settings", async ({
  orvi,
  page,
}) => {
  const aiApiKey = sealedElsewhere();
  await orvi.open({ settings: { aiBaseUrl: "https://ai.example/v1", aiModel: "m1", aiApiKey } });
  await orvi.openStudio("Settings");
  const card = aiCard(page);
  await expect(card.locator(".unopened-note")).toContainText(KEY_NOTE);
  const save = button(card, "Save AI settings");

  await card.getByRole("combobox", { name: "Model" }).click();
  await card.getByRole("option", { name: "gpt-4o", exact: true }).click();
  await save.click();
  await expect(button(card, "Saved")).toBeDisabled();
  expect(await storedSettings(orvi)).toMatchObject({ aiModel: "gpt-4o", aiApiKey });

  // Blanks are no key, and change nothing that a save sends.
  await card.getByLabel("API key", { exact: true }).fill("   ");
  await expect(card.locator(".unopened-note")).toContainText(KEY_NOTE);
  await expect(save).toBeDisabled();
  await card.getByLabel("Base URL").fill("https://other.example/v1");
  await save.click();
  await expect(button(card, "Saved")).toBeDisabled();
  expect(await storedSettings(orvi)).toMatchObject({
    aiBaseUrl: "https://other.example/v1",
    aiApiKey,
  });

  await page.reload();
  await orvi.openStudio("Settings");
  await expect(aiCard(page).locator(".unopened-note")).toContainText(KEY_NOTE);
  expect((await storedSettings(orvi)).aiApiKey).toBe(aiApiKey);
});

test("a relay token that did not open stays stored through a change of channel", async ({
  orvi,
  page,
}) => {
  const relayToken = sealedElsewhere();
  const relayUrl = "ws://127.0.0.1:9";
  await orvi.open({ settings: { relayEnabled: true, relayUrl, relayToken } });
  await orvi.openStudio("Settings");
  const card = relayCard(page);
  await expect(card.locator(".unopened-note")).toContainText(TOKEN_NOTE);

  const changes: [channel: string, typed: string][] = [
    ["ops", ""],
    ["night", "  "],
  ];
  for (const [relayChannel, typed] of changes) {
    await card.getByLabel("Channel").fill(relayChannel);
    await card.getByLabel("Relay token").fill(typed);
    await button(card, "Apply relay settings").click();
    await expect(button(card, "Applied")).toBeDisabled();
    expect(await storedSettings(orvi)).toMatchObject({ relayChannel, relayToken });
    await expect(card.locator(".unopened-note")).toContainText(TOKEN_NOTE);
  }
  await expect(card.getByRole("status")).toHaveText(/^Offline: The relay token was sealed/);
  expect(orvi.callsOf("relay_start")).toEqual([]);
});

test("an AI key that did not open is removed on purpose, and a local service is then asked without one", async ({
  orvi,
  page,
}) => {
  const ai = await FileServer.listen();
  try {
    ai.serve("/v1/models", { data: [{ id: "local-model" }] });
    ai.serve("/v1/chat/completions", { choices: [{ message: { content: '{"ok": true}' } }] });
    const actions = [{ type: "ai_decide", prompt: "Rate {{payload.title}}" }];
    const settings = { aiBaseUrl: ai.url("/v1"), aiModel: "m1", aiApiKey: sealedElsewhere() };
    await orvi.open({ settings, rules: [aRule("Rate", { actions })] });
    await orvi.openStudio("Settings");
    const card = aiCard(page);
    const save = button(card, "Save AI settings");
    await expect(save).toBeDisabled();

    await button(card, "Remove saved key").click();
    await expect(card.locator(".unopened-note")).toHaveCount(0);
    await expect(card.locator(".unopened-removal")).toHaveText(
      "The saved key will be removed when you save.",
    );
    await expect(card.locator(".unopened-removal")).toBeFocused();
    await button(card, "Fetch models").click();
    await expect(card).toContainText("1 model(s) available");
    await save.click();
    await expect(button(card, "Saved")).toBeDisabled();
    expect((await storedSettings(orvi)).aiApiKey).toBe("");
    await expect(card.locator(".unopened-note, .unopened-removal")).toHaveCount(0);

    await orvi.post("inbox", { title: "Call Maya" });
    await expect.poll(() => ai.requests).toEqual(["/v1/models", "/v1/chat/completions"]);
    expect(ai.requestHeaders.map(({ authorization }) => authorization)).toEqual([
      undefined,
      undefined,
    ]);

    // The field is as empty as before, but what it stands for is another key, which stays.
    await restoreSealed(orvi, "aiApiKey");
    await expect(card.locator(".unopened-note")).toContainText(KEY_NOTE);
    await expect(card.locator(".unopened-removal")).toHaveCount(0);
    await expect(button(card, "Saved")).toBeDisabled();
  } finally {
    ai.close();
  }
});

type Relay = Awaited<ReturnType<typeof listeningRelay>>;

/** The relay card, with the relay on, a relay listening at its URL and a token sealed elsewhere. */
async function withSealedRelay(
  orvi: Orvi,
  page: Page,
  use: (card: Locator, relay: Relay, relayToken: string) => Promise<void>,
) {
  const relay = await listeningRelay();
  try {
    const relayToken = sealedElsewhere();
    await orvi.open({ settings: { relayEnabled: true, relayUrl: relay.url, relayToken } });
    await orvi.openStudio("Settings");
    await use(relayCard(page), relay, relayToken);
  } finally {
    relay.server.close();
  }
}

test("a relay token that did not open is removed on purpose, and the relay connects without one", async ({
  orvi,
  page,
}) => {
  await withSealedRelay(orvi, page, async (card, relay) => {
    const apply = button(card, "Apply relay settings");
    await expect(apply).toBeDisabled();

    await button(card, "Remove saved token").click();
    await expect(card.locator(".unopened-removal")).toHaveText(
      "The saved token will be removed when you apply.",
    );
    await apply.click();
    await expect(card.getByRole("status")).toHaveText("Connected");
    await expect.poll(() => relay.tokens).toEqual([""]);
    expect((await storedSettings(orvi)).relayToken).toBe("");
    await expect(card.locator(".unopened-note, .unopened-removal")).toHaveCount(0);
    await expect(button(card, "Applied")).toBeDisabled();

    // The field is as empty as before, but what it stands for is another token, which stays.
    await restoreSealed(orvi, "relayToken");
    await expect(card.locator(".unopened-note")).toContainText(TOKEN_NOTE);
    await expect(card.locator(".unopened-removal")).toHaveCount(0);
    await expect(button(card, "Applied")).toBeDisabled();
  });
});

test("where Apply cannot start the relay, a token that did not open is removed by the press", async ({
  orvi,
  page,
}) => {
  await withSealedRelay(orvi, page, async (card, relay, relayToken) => {
    const relayOn = card.getByRole("switch", { name: "Enable relay" });

    // A removal that waits for Apply is forgotten with the relay switched off, where Apply is not.
    await button(card, "Remove saved token").click();
    await expect(card.locator(".unopened-removal")).toBeVisible();
    await relayOn.click();
    await expect(relayOn).not.toBeChecked();
    await expect(card.locator(".unopened-removal")).toHaveCount(0);
    expect(await storedSettings(orvi)).toMatchObject({ relayEnabled: false, relayToken });

    const release = orvi.hold("set_settings");
    await button(card, "Remove saved token").click();
    await expect(button(card, "Removing…")).toBeDisabled();
    release();
    await expect
      .poll(() => storedSettings(orvi))
      .toMatchObject({ relayEnabled: false, relayToken: "" });
    await expect(card.locator(".unopened-note, .unopened-removal")).toHaveCount(0);
    await expect(card.getByLabel("Relay token")).toBeFocused();
    await expect(button(card, "Apply relay settings")).toBeDisabled();
    await expect(card.getByRole("status")).toHaveText("Offline");

    // On, but with nowhere to connect, Apply is disabled as well.
    await orvi.api.setSettings({ relayEnabled: true, relayUrl: "" });
    await restoreSealed(orvi, "relayToken");
    await expect(relayOn).toBeChecked();
    await button(card, "Remove saved token").click();
    await expect
      .poll(() => storedSettings(orvi))
      .toMatchObject({ relayEnabled: true, relayUrl: "", relayToken: "" });
    await expect(card.locator(".unopened-note, .unopened-removal")).toHaveCount(0);

    expect(orvi.callsOf("relay_start")).toEqual([]);
    expect(relay.tokens).toEqual([]);
  });
});
