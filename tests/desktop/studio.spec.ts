import { once } from "node:events";
import { mkdir, readdir, readFile, stat, writeFile } from "node:fs/promises";
import { createServer } from "node:net";
import { join } from "node:path";
import { pathToFileURL } from "node:url";
import type { TestInfo } from "@playwright/test";
import { echoPackage } from "../support/node/echoPackage.ts";
import { freePort } from "../support/node/freePort.ts";
import { listeningRelay } from "../support/node/listeningRelay.ts";
import type { Desktop } from "./support/desktop.ts";
import { aRule, aSource, aTask, expect, test } from "./support/fixture.ts";
import type { Orvi } from "./support/orvi.ts";
import { until } from "./support/until.ts";

// What the studio needs of the real view, where a browser would have it for free.

const writePackage = (desktop: Desktop, name: string) =>
  desktop.writeFile(`${name} ü.omod`, echoPackage({ name }).file.buffer);

const WRITE_SOUND =
  "import sys, wave; w = wave.open(sys.argv[1], 'w'); " +
  "w.setparams((1, 2, 8000, 0, 'NONE', '')); w.writeframes(bytes(4000)); w.close()";

test("a package is chosen, dropped or fetched, and a folder is picked for it", async ({
  orvi,
  desktop,
  server,
}) => {
  const { file, sha256 } = echoPackage({ name: "Fetched" });
  const versions = [{ version: "1.0.0", url: "fetched.omod", sha256 }];
  server.serve("/index.json", { modules: [{ id: "echo", versions }] });
  server.serve("/fetched.omod", file.buffer);
  await orvi.open({ sources: [aSource()] });
  await orvi.page.evaluate(
    (url) => localStorage.setItem("orvi-module-index", url),
    server.url("/index.json"),
  );
  await orvi.openStudio("Connectors");

  await orvi.click(".module-update-row button", "Install");
  await orvi.find(".module-review", "Fetched");

  const dropped = pathToFileURL(await writePackage(desktop, "Dropped")).href;
  await desktop.dropUri(dropped, await orvi.find(".module-drop"), () =>
    orvi.page.evaluate(() => Boolean(document.querySelector(".module-drop.over"))),
  );
  await orvi.find(".module-review", "Dropped");

  await orvi.click("button", "Choose file");
  await desktop.answerFileDialog("Select File", await writePackage(desktop, "Chosen"));
  await orvi.find(".module-review", "Chosen");
  await orvi.click("button", "Install disabled");
  await orvi.find(".module-head", "Chosen");

  const folder = join(desktop.home, "my documents");
  await mkdir(folder);
  await orvi.click('[role="tab"]', "Channels");
  await orvi.click('button[aria-expanded="false"]', "Inbox");
  await orvi.click("button", "Browse…");
  await desktop.answerFileDialog("Select Folder", folder);
  const shownFolder = () =>
    document.querySelector<HTMLInputElement>("input[aria-label=Folder]")?.value;
  await expect.poll(() => orvi.page.evaluate(shownFolder)).toBe(folder);

  const cancelled = orvi.invoke("pick_directory");
  await desktop.answerFileDialog("Select Folder");
  expect(await cancelled).toBeNull();
});

test("a backup counts once its file is written, and is imported again", async ({
  orvi,
  desktop,
}) => {
  const backup = join(desktop.home, "backup.json");
  await orvi.open({ tasks: [aTask("Keep me")] });
  await orvi.openStudio("Settings");

  for (const [path, result] of [
    [undefined, "Export failed: No file was chosen"],
    ["/proc/backup.json", "Export failed: The file could not be written"],
    [backup, "Backup downloaded"],
  ]) {
    await orvi.click("button", "Export backup");
    await desktop.answerFileDialog("Save File", path);
    await orvi.find(".backup-card .hint", result);
  }

  // It holds the tokens of webhooks.
  expect((await stat(backup)).mode & 0o777).toBe(0o600);

  await orvi.invoke("delete_all_tasks");
  await orvi.click("button", "Import backup");
  await desktop.answerFileDialog("Select File", backup);
  await orvi.click("button", "Restore backup");
  await expect.poll(async () => (await orvi.stored()).tasks).toMatchObject([{ title: "Keep me" }]);
});

test("an export that does not fit keeps the backup it was to replace", async ({
  orvi,
  desktop,
}) => {
  const mounts = await desktop.run("unshare", "--map-root-user", "--mount", "true").then(
    () => true,
    () => false,
  );
  test.skip(!mounts, "this machine allows no user namespaces");
  // The program sees a small volume over this folder, filled up once the old backup is on it.
  const folder = join(desktop.home, "full");
  await mkdir(folder);
  const backup = join(folder, "backup.json");
  const fill = `mount -t tmpfs -o size=256k disk "$0" && echo old > "$0/backup.json" &&
    { cat /dev/zero > "$0/filler" 2>/dev/null; exec "$@"; }`;
  // The new backup needs more room than the old one holds.
  const tasks = [aTask("Keep me", { body: "Long enough. ".repeat(1000) })];
  await orvi.open({ tasks }, ["unshare", "--map-root-user", "--mount", "sh", "-c", fill, folder]);
  await orvi.openStudio("Settings");

  await orvi.click("button", "Export backup");
  await desktop.answerFileDialog("Save File", backup);
  const hint = "Export failed: The file could not be written (No space left on device)";
  await orvi.find(".backup-card .hint", hint);
  const seen = join(`/proc/${orvi.program.pid}/root`, folder);
  expect(await readFile(join(seen, "backup.json"), "utf8")).toBe("old\n");
  expect((await readdir(seen)).sort()).toEqual(["backup.json", "filler"]);
});

test("an integer that a double cannot hold is saved as it was loaded or typed", async ({
  orvi,
  desktop,
}) => {
  const condition = (value: string) => ({ path: "payload.id", op: "equals", value });
  const request = {
    method: "POST",
    url: "http://127.0.0.1:9/",
    headers: {},
    body: { id: "LOADED" },
  };
  const actions = [{ type: "http_request", request }];
  await orvi.seed({ rules: [aRule("Orders", { conditions: [condition("LOADED")], actions })] });
  const seeded = await readFile(orvi.dataFile, "utf8");
  await writeFile(orvi.dataFile, seeded.replaceAll('"LOADED"', "1234567890123456789"));
  await orvi.start();
  await orvi.openStudio("Rules");
  await orvi.click('[aria-label="Edit rule Orders"]');

  await orvi.click("button", "Add condition");
  await orvi.click('[aria-label="Value of condition 2"]');
  await desktop.run("xdotool", "type", "--", "-9223372036854775808");
  const typed = () =>
    document.querySelector<HTMLInputElement>('[aria-label="Value of condition 2"]')?.value;
  await expect.poll(() => orvi.page.evaluate(typed)).toBe("-9223372036854775808");
  await orvi.click("button", "Save rule");
  await orvi.find("button", "Saved");

  const saved = await readFile(orvi.dataFile, "utf8");
  expect(saved.match(/-?\d{16,}/g)?.sort()).toEqual([
    "-9223372036854775808",
    "1234567890123456789",
    "1234567890123456789",
  ]);
});

test("a custom sound outlasts a restart, and plays with no audio device", async ({
  orvi,
  desktop,
}) => {
  const sound = join(desktop.home, "quarter second.wav");
  await desktop.run("python3", "-c", WRITE_SOUND, sound);
  await orvi.open();
  await orvi.openStudio("Settings");
  await orvi.click("button", "Custom sound");
  await desktop.answerFileDialog("Select File", sound);
  await orvi.find("button", "Use default chime");

  await orvi.restart();
  await orvi.page.evaluate(() => {
    const { start } = AudioBufferSourceNode.prototype;
    AudioBufferSourceNode.prototype.start = function () {
      this.addEventListener("ended", () => {
        document.body.dataset.played = this.buffer?.duration.toFixed(2);
      });
      start.call(this);
    };
  });
  await orvi.openStudio("Settings");
  await orvi.click("button", "Preview");
  await orvi.find('body[data-played="0.25"]');
});

test("a key on the closed template list saves nothing; a choice from the open list does", async ({
  orvi,
  desktop,
}) => {
  await orvi.open();
  await orvi.openStudio("Rules");
  const storedNames = async () => (await orvi.stored()).rules.map(({ name }) => name);
  const before = await storedNames();
  await orvi.page.evaluate(() =>
    document
      .querySelector<HTMLSelectElement>('select[aria-label="Start from a template"]')
      ?.focus(),
  );
  await desktop.press("Down");
  await desktop.press("End");
  await desktop.press("space");
  await until("the open list", () => desktop.findMenu());
  await desktop.run("xdotool", "key", "Down", "Down", "Return");
  const chosen = "Webhook adds a one-click approval button";
  await expect.poll(storedNames).toContain(chosen);
  expect(await storedNames()).toHaveLength(before.length + 1);
});

/** The texts that say that Orvi does not serve the endpoint, once the page has its answers. */
async function unservedTexts(orvi: Orvi): Promise<string[]> {
  // Answered after what the page asked before, and so after the page has shown its answer.
  await orvi.invoke("webhook_status");
  return orvi.page.evaluate(() =>
    [...document.querySelectorAll(".hint.error")]
      .map(({ textContent }) => textContent)
      .filter((text) => text.startsWith("Orvi is not listening")),
  );
}

/** In the Settings tab, the foot of the Channels tab, and the open card of the channel. */
async function expectUnservedEverywhere(orvi: Orvi, text: string): Promise<void> {
  await orvi.click('[role="tab"]', "Settings");
  await orvi.find(".panel-card .hint.error", text);
  await orvi.click('[role="tab"]', "Channels");
  await orvi.find(".sources-foot .hint.error", text);
  await orvi.click('button[aria-expanded="false"]', "Inbox");
  await orvi.find(".source-body .hint.error", text);
}

test("an endpoint on a port that another program holds says so", async ({ orvi }) => {
  await orvi.seed({ sources: [aSource()] });
  const holder = createServer().listen(orvi.webhookPort, "127.0.0.1");
  await once(holder, "listening");
  try {
    await orvi.start();
    await orvi.openStudio("Settings");
    const refused = `Orvi is not listening on port ${orvi.webhookPort}: Address already in use`;
    await expectUnservedEverywhere(orvi, refused);
    expect(await unservedTexts(orvi)).toEqual([refused, refused]);
  } finally {
    holder.close();
  }
});

test("a served endpoint says nothing, and a new port says so until the restart", async ({
  orvi,
  desktop,
}) => {
  await orvi.open({ sources: [aSource()] });
  await orvi.openStudio("Settings");
  expect(await unservedTexts(orvi)).toEqual([]);
  await orvi.click('[role="tab"]', "Channels");
  await orvi.click('button[aria-expanded="false"]', "Inbox");
  expect(await unservedTexts(orvi)).toEqual([]);

  const port = await freePort();
  await orvi.click('[role="tab"]', "Settings");
  await orvi.click('input[aria-label="Port"]');
  await desktop.press("ctrl+a");
  await desktop.run("xdotool", "type", String(port));
  await orvi.click("button:enabled", "Save");
  await expect.poll(async () => (await orvi.stored()).settings.webhookPort).toBe(port);
  await expectUnservedEverywhere(
    orvi,
    `Orvi is not listening on port ${port} yet. Port changes take effect after restarting Orvi.`,
  );

  await orvi.restart();
  await orvi.openStudio("Settings");
  expect(await unservedTexts(orvi)).toEqual([]);
  expect((await fetch(`http://127.0.0.1:${port}/health`)).ok).toBe(true);
});

/** Restarts the program with another key, as if its data folder had been carried elsewhere. */
const carryToAnotherMachine = (orvi: Orvi, desktop: Desktop) =>
  orvi.restart(() =>
    writeFile(join(desktop.home, "state/app.orvi.panel/secret.key"), Buffer.alloc(32, 7)),
  );

/** The notes that a secret did not open, and the hints that it will be removed, in a card. */
const notesIn = (card: string) =>
  [...document.querySelectorAll(`${card} :is(.unopened-note, .unopened-removal)`)].map(
    ({ textContent }) => textContent,
  );

/** Writes a picture of what the selector shows, and attaches it to the test's report. */
async function shoot(orvi: Orvi, testInfo: TestInfo, name: string, selector: string) {
  const path = testInfo.outputPath(`${name}.png`);
  await orvi.screenshot(path, selector);
  await testInfo.attach(name, { path, contentType: "image/png" });
}

const secretInputs = () =>
  [...document.querySelectorAll<HTMLInputElement>(".secret-input input")].map(({ value }) => value);

test("secrets sealed on another machine are asked for again, never sent, and replaced", async ({
  orvi,
  desktop,
  server,
}) => {
  const relay = await listeningRelay();
  try {
    const settings = { relayEnabled: true, relayUrl: relay.url, relayToken: "t-live" };
    await orvi.open({ settings: { ...settings, aiBaseUrl: server.url("/v1"), aiApiKey: "sk-1" } });
    await expect.poll(() => relay.tokens).toEqual(["Bearer t-live"]);
    await carryToAnotherMachine(orvi, desktop);
    const sealed = (await orvi.stored()).settings;

    await orvi.openStudio("Settings");
    await orvi.find(".relay-card .shortcut-status", "Offline: The relay token was sealed");
    await orvi.find(".relay-card .unopened-note", "The saved token was sealed on another machine");
    await orvi.find(".ai-card .unopened-note", "The saved key was sealed on another machine");
    expect(await orvi.page.evaluate(secretInputs)).toEqual(["", ""]);
    await orvi.click("button", "Fetch models");
    await orvi.find(".ai-card .error", "Failed to load models: The API key was sealed");
    expect(server.requests).toEqual([]);

    await orvi.click(".relay-card .secret-input input");
    await desktop.run("xdotool", "type", "t-new");
    await orvi.click("button:enabled", "Apply relay settings");
    await orvi.find(".relay-card .shortcut-status", "Connected");
    expect(new Set(relay.tokens)).toEqual(new Set(["Bearer t-live", "Bearer t-new"]));
    await orvi.find(".ai-card .unopened-note");
    const stored = (await orvi.stored()).settings;
    expect(stored.aiApiKey).toBe(sealed.aiApiKey);
    expect(stored.relayToken).not.toBe(sealed.relayToken);
  } finally {
    relay.server.close();
  }
});

test("secrets sealed on another machine are removed on purpose from beside their notes", async ({
  orvi,
  desktop,
  server,
}, testInfo) => {
  const relay = await listeningRelay();
  try {
    server.serve("/v1/models", { data: [{ id: "local-model" }] });
    const settings = { relayEnabled: true, relayUrl: relay.url, relayToken: "t-live" };
    await orvi.open({
      settings: { ...settings, aiBaseUrl: server.url("/v1"), aiApiKey: "sk-1" },
      sources: [aSource()],
    });
    const { bytes, sha256 } = echoPackage();
    await orvi.invoke("module_install", { fileName: "echo.omod", bytes, reviewedDigest: sha256 });
    await orvi.invoke("module_save_config", { id: "echo", config: { key: "k-1" } });
    await orvi.invoke("module_set_enabled", { id: "echo", enabled: true });
    await expect.poll(() => relay.tokens).toEqual(["Bearer t-live"]);
    await carryToAnotherMachine(orvi, desktop);
    /** Presses the button beside a note in a card, with pictures of it before and after. */
    const letGo = async (name: string, card: string, noun: string, shown = card) => {
      await shoot(orvi, testInfo, `${name}, ${noun} sealed elsewhere`, shown);
      await orvi.click(`${card} button`, `Remove saved ${noun}`);
      const verb = card === ".relay-card" ? "apply" : "save";
      const removal = `The saved ${noun} will be removed when you ${verb}.`;
      await orvi.find(`${card} .unopened-removal`, removal);
      await shoot(orvi, testInfo, `${name}, ${noun} let go`, shown);
    };

    await orvi.openStudio("Settings");
    await orvi.find(".ai-card .unopened-note", "The saved key was sealed on another machine");
    await letGo("ai card", ".ai-card", "key");
    await orvi.click("button", "Fetch models");
    await orvi.find(".ai-card .hint", "1 model(s) available");
    expect(server.requestHeaders.map(({ authorization }) => authorization)).toEqual([undefined]);
    await orvi.click("button:enabled", "Save AI settings");
    await orvi.find(".ai-card button:disabled", "Saved");
    expect((await orvi.stored()).settings.aiApiKey).toBe("");
    expect(await orvi.page.evaluate(notesIn, ".ai-card")).toEqual([]);

    await orvi.find(".relay-card .unopened-note", "The saved token was sealed on another machine");
    await letGo("relay card", ".relay-card", "token");
    await orvi.click("button:enabled", "Apply relay settings");
    await orvi.find(".relay-card .shortcut-status", "Connected");
    await expect.poll(() => relay.tokens).toEqual(["Bearer t-live", ""]);
    expect((await orvi.stored()).settings.relayToken).toBe("");
    expect(await orvi.page.evaluate(notesIn, ".relay-card")).toEqual([]);

    // Its greeting, a text as well, was sealed too.
    await orvi.click('[role="tab"]', "Channels");
    await orvi.click('button[aria-expanded="false"]', "Inbox");
    await orvi.find(".module-card .unopened-note");
    expect(await orvi.page.evaluate(notesIn, ".module-card")).toHaveLength(2);
    await shoot(
      orvi,
      testInfo,
      "module card, settings sealed elsewhere",
      ".module-card .module-section",
    );
    await orvi.click(".module-card label.field", "Greeting");
    await desktop.run("xdotool", "type", "Hi");
    await letGo("module card", ".module-card", "value", ".module-card .module-section");
    await orvi.click("button:enabled", "Save config");
    await orvi.find(".module-card .module-info", "Config saved");
    expect(await orvi.page.evaluate(notesIn, ".module-card")).toEqual([]);
    const stateFile = join(desktop.home, "data/app.orvi.panel/modules/state.json");
    expect(JSON.parse(await readFile(stateFile, "utf8")).modules.echo.config.key).toBe("");
    await orvi.click("button:enabled", "Run now");
    await orvi.find(".module-card .module-info", "Run completed: ok");
    const [task] = (await orvi.stored()).tasks;
    expect(JSON.parse(task?.body ?? "")).toMatchObject({ greeting: "Hi", key: "" });
  } finally {
    relay.server.close();
  }
});

test("with the relay off, a token sealed elsewhere is removed by its button alone", async ({
  orvi,
  desktop,
}, testInfo) => {
  const relay = await listeningRelay();
  try {
    await orvi.open({ settings: { relayUrl: relay.url, relayToken: "t-live" } });
    await carryToAnotherMachine(orvi, desktop);
    await orvi.openStudio("Settings");
    await orvi.find(".relay-card .unopened-note", "The saved token was sealed on another machine");
    await shoot(orvi, testInfo, "relay off, token sealed elsewhere", ".relay-card");

    await orvi.click(".relay-card button", "Remove saved token");
    await expect
      .poll(async () => (await orvi.stored()).settings)
      .toMatchObject({ relayEnabled: false, relayToken: "" });
    await expect.poll(() => orvi.page.evaluate(notesIn, ".relay-card")).toEqual([]);
    const focused = () => document.activeElement?.closest(".field")?.textContent;
    expect(await orvi.page.evaluate(focused)).toBe("Relay token");
    await orvi.find(".relay-card button:disabled", "Apply relay settings");
    const status = () => document.querySelector(".relay-card .shortcut-status")?.textContent;
    expect(await orvi.page.evaluate(status)).toBe("Offline");
    await shoot(orvi, testInfo, "relay off, token removed", ".relay-card");
    expect(relay.tokens).toEqual([]);
  } finally {
    relay.server.close();
  }
});
