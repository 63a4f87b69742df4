import { readFile, writeFile } from "node:fs/promises";
import { join } from "node:path";
import type { Page } from "@playwright/test";
import { echoPackage } from "../support/node/echoPackage";
import { aRule, button, expect, type Orvi, test } from "./support/orvi";
import { sealedElsewhere } from "./support/sealed";

const reviewOf = (page: Page) => page.getByRole("region", { name: "Review before installing" });

async function installEcho(orvi: Orvi) {
  const { bytes, sha256 } = echoPackage();
  await orvi.api.installModule("echo.omod", bytes, sha256);
}

test("a module is installed, configured, run and stopped", async ({ orvi, page }) => {
  await orvi.open();
  await orvi.openStudio("Connectors");
  await expect(page.getByText("No modules installed yet.")).toBeVisible();
  const chooser = page.waitForEvent("filechooser");
  await button(page, "Choose file").click();
  await (await chooser).setFiles(echoPackage().file);
  await expect(reviewOf(page)).toContainText("Declared network access: api.example.com");
  await expect(reviewOf(page)).toContainText("Python modules are not sandboxed.");
  await button(page, "Install disabled").click();
  await expect(page.getByText("\u2068Echo\u2069 installed disabled.")).toBeVisible();

  await orvi.openStudio("Channels");
  await button(page, "Configure Inbox").click();
  const card = page.locator(".module-card");
  await expect(button(card, "Run now")).toBeDisabled();
  await card.getByLabel("Tags").pressSequentially(" red fox \n\nblue");
  await card.getByLabel("Limit").pressSequentially("-1.05");
  await card.getByRole("combobox", { name: "Mode" }).selectOption("thorough");
  orvi.intercept("pick_directory", () => ({ ok: "/srv/in" }));
  await button(card, "Browse…").click();
  await expect(card.getByLabel("Folder")).toHaveValue("/srv/in");
  // The second is typed after the mask that stands for the first.
  for (const key of ["first key", "second key"]) {
    await card.getByLabel("API key").pressSequentially(key);
    await button(card, "Save config").click();
    await expect(card.getByLabel("API key")).toHaveValue("********");
  }

  await card.getByRole("switch", { name: "Enable module" }).click();
  await button(card, "Run now").click();
  await expect(card.getByRole("status")).toHaveText("Run completed: ok");
  const [task] = (await orvi.api.getState()).tasks;
  expect(JSON.parse(task?.body ?? "")).toMatchObject({
    greeting: "Hello",
    tags: ["red fox", "blue"],
    limit: -1.05,
    mode: "thorough",
    key: "second key",
    folder: "/srv/in",
  });

  await card.getByRole("switch", { name: "Keep running" }).click();
  await expect(card).toContainText("Run now uses the saved configuration.");
  await button(card, "Save config").click();
  await button(card, "Run now").click();
  await expect(card).toContainText("Running… 1 signal(s) sent");
  await button(card, "Stop").click();
  await expect(card.locator(".module-status.bad")).toBeVisible();
  await expect(card.getByRole("alert")).toHaveText("Run stopped");
  await expect(button(card, "Run now")).toBeEnabled();
  await expect(card.getByRole("status")).toBeEmpty();
});

/** Echo's card, whose "API key" and "Folder" were sealed on another machine. */
async function openSealedEcho(orvi: Orvi, page: Page) {
  await orvi.start();
  await installEcho(orvi);
  const stateFile = join(orvi.folder, "data/app.orvi.panel/modules/state.json");
  const config = { greeting: "Hi", key: sealedElsewhere(), folder: sealedElsewhere() };
  await writeFile(stateFile, JSON.stringify({ modules: { echo: { enabled: true, config } } }));
  const stored = async () => JSON.parse(await readFile(stateFile, "utf8")).modules.echo.config;

  await page.goto("/");
  await orvi.openStudio("Channels");
  await button(page, "Configure Inbox").click();
  return { card: page.locator(".module-card"), config, stateFile, stored };
}

test("settings sealed on another machine are asked for again, and kept until they are", async ({
  orvi,
  page,
}) => {
  const { card, config, stored } = await openSealedEcho(orvi, page);
  await expect(card.locator(".unopened-note")).toHaveCount(2);
  await expect(card.locator(".unopened-note").first()).toHaveText(
    "The saved value was sealed on another machine or under another key, so it must be entered again.",
  );
  await expect(card.getByLabel("API key")).toHaveValue("");
  await expect(card.getByLabel("Folder")).toHaveValue("");
  await button(card, "Run now").click();
  await expect(card.getByRole("alert")).toHaveText(
    "“API key” was sealed on another machine or under another key — enter it again in the connector's settings",
  );
  expect((await orvi.api.getState()).tasks).toEqual([]);

  await card.getByLabel("Folder").fill("/srv/in");
  await button(card, "Save config").click();
  await expect(card.locator(".unopened-note")).toHaveCount(1);
  expect((await stored()).key).toBe(config.key);
  await card.getByLabel("API key").fill("typed anew");
  await button(card, "Save config").click();
  await expect(card.locator(".unopened-note")).toHaveCount(0);
  await button(card, "Run now").click();
  await expect(card.getByRole("status")).toHaveText("Run completed: ok");
  const [task] = (await orvi.api.getState()).tasks;
  expect(JSON.parse(task?.body ?? "")).toMatchObject({ key: "typed anew", folder: "/srv/in" });
});

test("a setting sealed on another machine is kept through blanks, and removed on purpose", async ({
  orvi,
  page,
}) => {
  const { card, config, stateFile, stored } = await openSealedEcho(orvi, page);
  const save = button(card, "Save config");
  await card.getByLabel("API key").fill(" \t ");
  await expect(card.locator(".unopened-note")).toHaveCount(2);
  await save.click();
  await expect(card.getByRole("status")).toHaveText("Config saved");
  expect(await stored()).toMatchObject({ key: config.key, folder: config.folder });
  await expect(card.locator(".unopened-note")).toHaveCount(2);
  await expect(save).toBeDisabled();

  const letGo = card.getByRole("button", { name: "Remove saved value" });
  await letGo.first().click();
  await expect(card.locator(".unopened-removal")).toHaveText(
    "The saved value will be removed when you save.",
  );
  await expect(card.locator(".unopened-note")).toHaveCount(1);
  await save.click();
  await expect(card.locator(".unopened-removal")).toHaveCount(0);
  await expect(card.locator(".unopened-note")).toHaveCount(1);
  expect(await stored()).toMatchObject({ key: "", folder: config.folder });
  // The saved values look as before: only the list of those that did not open has changed.
  await expect(save).toBeDisabled();

  // The key comes back sealed elsewhere, as from a copy of another machine's folder: the button
  // that removed the one before has no say over it.
  const file = JSON.parse(await readFile(stateFile, "utf8"));
  file.modules.echo.config.key = config.key;
  await writeFile(stateFile, JSON.stringify(file));
  await orvi.emit("modules:changed");
  await expect(card.locator(".unopened-note")).toHaveCount(2);
  await expect(card.locator(".unopened-removal")).toHaveCount(0);
  await expect(save).toBeDisabled();

  // A value typed after the button simply replaces the saved one.
  await letGo.last().click();
  await card.getByLabel("Folder").fill("/srv/in");
  await letGo.click();
  await expect(card.locator(".unopened-note")).toHaveCount(0);
  await save.click();
  // The button is disabled from the click on: only the file tells that the save has landed.
  await expect.poll(async () => (await stored()).key).toBe("");
  expect((await stored()).folder).not.toBe(config.folder);
  await expect(save).toBeDisabled();
  await button(card, "Run now").click();
  await expect(card.getByRole("status")).toHaveText("Run completed: ok");
  const [task] = (await orvi.api.getState()).tasks;
  expect(JSON.parse(task?.body ?? "")).toMatchObject({ key: "", folder: "/srv/in" });
});

test("a connector gets a channel of its own, and is removed again", async ({ orvi, page }) => {
  await orvi.open();
  await installEcho(orvi);
  await orvi.openStudio("Channels");
  await page.getByLabel("Channel name").fill("Echoes");
  await page.getByLabel("Channel type").selectOption("Echo");
  await button(page, "Add connector channel").click();
  await expect(page.locator(".source-name").last()).toHaveText("EchoesEmail · default normal");

  await orvi.openStudio("Connectors");
  await button(page, "Enable all").click();
  await expect(page.locator(".module-meta")).toContainText("2 channel instances2 enabled");

  await orvi.openStudio("Channels");
  await button(page, "Configure Echoes").click();
  await button(page, "Remove Echo").click();
  await button(page.getByRole("alertdialog", { name: "Remove connector?" }), "Remove").click();
  await expect(page.locator(".module-card")).toBeHidden();

  await orvi.openStudio("Connectors");
  await button(page, "Uninstall Echo").click();
  await expect(page.getByRole("alertdialog")).toContainText("all 1 channel instance(s)");
  await button(page, "Uninstall").click();
  await expect(page.getByText("No modules installed yet.")).toBeVisible();
});

test("a module suggests its well-formed rules and its payload paths", async ({ orvi, page }) => {
  const conditions = [{ path: "payload.title", op: "exists" }];
  await orvi.open({ rules: [aRule("Orders", { sourceId: "inbox", conditions })] });
  await installEcho(orvi);
  await orvi.openStudio("Channels");
  await button(page, "Configure Inbox").click();
  const suggestions = page.locator(".module-suggestions button");
  await expect(suggestions).toHaveText(["+ Add preset rule", "+ Flag echoes"]);
  await suggestions.last().click();
  await expect(page.getByText("Rule added: Flag echoes")).toBeVisible();

  await orvi.openStudio("Rules");
  await expect(page.locator(".rule-name")).toHaveText(["Orders", "Flag echoes"]);
  await button(page, "Edit rule Orders").click();
  const declaredPath = page.locator('option[value="payload.order.id"]');
  await expect(declaredPath).toBeAttached();
  await page.getByRole("combobox", { name: "From source" }).selectOption("any");
  await expect(declaredPath).not.toBeAttached();
});

test("of dropped files the first is reviewed, and its failure is told", async ({ orvi, page }) => {
  await orvi.open();
  await orvi.openStudio("Connectors");
  const dataTransfer = await page.evaluateHandle((bytes) => {
    const transfer = new DataTransfer();
    transfer.items.add(new File(["no archive"], "first.omod"));
    transfer.items.add(new File([new Uint8Array(bytes)], "second.omod"));
    return transfer;
  }, echoPackage().bytes);

  await page.locator(".module-drop").dispatchEvent("dragover", { dataTransfer });
  await page.locator(".module-drop.over").dispatchEvent("drop", { dataTransfer });
  await expect(page.getByRole("alert")).toContainText("Not a valid .omod (ZIP) file");
  expect(orvi.callsOf("module_review")).toHaveLength(1);
});

test("the marketplace offers only what matches its index", async ({ orvi, page, market }) => {
  const genuine = echoPackage();
  market.serve("/market/echo.omod", genuine.file.buffer);
  market.serve("/market/forged.omod", echoPackage({ entry: "other.py" }).file.buffer);
  const entry = (name: string) => ({
    id: name.toLowerCase(),
    name,
    versions: [
      { version: "1.0.0", url: `${name.toLowerCase()}.omod`, sha256: genuine.sha256.toUpperCase() },
    ],
  });
  await orvi.open();
  await orvi.openStudio("Connectors");
  const error = page.locator(".module-updates").getByRole("alert");
  await expect(error).toHaveText(`Could not load the marketplace: HTTP 404 from ${market.host}`);

  const malformed = [null, { name: 5 }, { id: "odd", name: {}, versions: [null, { version: 1 }] }];
  market.serve("/market/index.json", {
    modules: [...["Echo", "Forged", "Lost"].map(entry), ...malformed],
  });
  await button(page, "Refresh").click();
  const rows = page.locator(".module-update-row");
  const install = (name: string) => button(rows.filter({ hasText: name }), "Install");
  await expect(rows).toHaveText([/Echo/, /Forged/, /Lost/, /oddv\?/]);
  await expect(install("odd")).toBeDisabled();

  await install("Lost").click();
  await expect(error).toHaveText("Could not download \u2068Lost\u2069: HTTP 404 downloading Lost");
  await install("Forged").click();
  await expect(error).toContainText("Forged\u2069: the package does not match the SHA-256 digest");
  await expect(reviewOf(page)).toBeHidden();

  await page.getByLabel("Search the marketplace").fill(" ECHO ");
  await button(page, "Install").click();
  await expect(reviewOf(page)).toBeFocused();
  await expect(error).toBeHidden();
  await button(page, "Install disabled").click();
  await expect(rows).toContainText("installed 1.0.0");
});

test("an update is found unasked and applied", async ({ orvi, page, market }) => {
  const { file, sha256 } = echoPackage({ version: "1.1.0" });
  market.serve("/market/echo.omod", file.buffer);
  market.serve("/market/index.json", {
    modules: [{ id: "echo", versions: [{ version: "1.1.0", url: "echo.omod", sha256 }] }],
  });
  await orvi.open();
  await installEcho(orvi);
  await orvi.openStudio("Connectors");
  await expect(page.getByText("v1.0.0 → v1.1.0")).toBeVisible();

  await button(page, "Update").click();
  const status = page.locator(".modules-tab").getByRole("status");
  await expect(status).toHaveText(
    "\u2068Echo\u2069 updated to v1.1.0. It is disabled; enable it when ready.",
  );
  await expect(page.locator(".module-card .module-ver")).toHaveText("v1.1.0");
  await button(page, "Check updates").click();
  await expect(status).toHaveText("No updates available for installed modules.");
});
