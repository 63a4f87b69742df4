import { defineConfig } from "@playwright/test";

// Only the runner is used: these tests drive the real window, and start no browser.
export default defineConfig({
  outputDir: "../../test-results/desktop",
  fullyParallel: true,
  workers: 2,
  forbidOnly: Boolean(process.env.CI),
  reporter: "list",
  timeout: 120_000,
  expect: { timeout: 30_000 },
});
