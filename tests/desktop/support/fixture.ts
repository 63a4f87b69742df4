import { test as base } from "@playwright/test";
import { FileServer } from "../../support/node/fileServer.ts";
import { Desktop, type WindowManager } from "./desktop.ts";
import { Orvi } from "./orvi.ts";

export { expect } from "@playwright/test";
export { aRule, aSource, aTask } from "../../../ui/src/testing/records.ts";

export const SHORTCUT = "ctrl+shift+space";
export const PANEL = { x: 1480, y: 100, width: 430, height: 880 };
export const STRIP = { x: 1900, y: 425, width: 18, height: 230 };

export const test = base.extend<{
  screenSize: string;
  windowManager: WindowManager;
  desktop: Desktop;
  orvi: Orvi;
  server: FileServer;
}>({
  screenSize: ["1920x1080", { option: true }],
  windowManager: ["openbox", { option: true }],

  desktop: async ({ screenSize, windowManager }, use) => {
    const desktop = await Desktop.open(screenSize, windowManager);
    await use(desktop);
    await desktop.close();
  },

  // biome-ignore lint/correctness/noEmptyPattern: the runner reads what a fixture needs from here
  server: async ({}, use) => {
    const server = await FileServer.listen();
    await use(server);
    server.close();
  },

  /** Not yet started. */
  orvi: async ({ desktop }, use, testInfo) => {
    const orvi = new Orvi(desktop);
    await use(orvi);
    const shown = await orvi.page?.evaluate(() => document.body.textContent).catch(String);
    await testInfo.attach("page", { body: shown ?? "" });
    orvi.page?.close();
    await testInfo.attach("standard error", { body: orvi.program?.errors ?? "" });
  },
});
