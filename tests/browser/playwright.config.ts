import { existsSync } from "node:fs";
import { delimiter, join } from "node:path";
import { defineConfig } from "@playwright/test";

function findChromium(): string | undefined {
  const folders = process.env.PATH?.split(delimiter) ?? [];
  return folders.map((folder) => join(folder, "chromium")).find(existsSync);
}

export default defineConfig({
  globalSetup: "./support/servePage.ts",
  outputDir: "../../test-results/browser",
  fullyParallel: true,
  workers: "50%",
  // Generous, so that a busy machine is slow rather than wrong.
  timeout: 90_000,
  expect: { timeout: 15_000 },
  forbidOnly: Boolean(process.env.CI),
  reporter: "list",
  use: {
    baseURL: process.env.ORVI_PAGE_URL,
    viewport: { width: 430, height: 880 },
    locale: "en-GB",
    timezoneId: "UTC",
    screenshot: "only-on-failure",
    launchOptions: {
      executablePath: process.env.ORVI_CHROMIUM ?? findChromium(),
      // The marketplace would otherwise look up its default index.
      args: ["--host-resolver-rules=MAP * ~NOTFOUND, EXCLUDE 127.0.0.1"],
    },
  },
});
