import { defineConfig } from "@playwright/test";

// Only the runner is used, for the fixtures of the window's tests. One at a time, for a quiet machine.
export default defineConfig({
  testMatch: "*.bench.ts",
  outputDir: "../test-results/bench",
  workers: 1,
  reporter: "line",
  timeout: 600_000,
});
