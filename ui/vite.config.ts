import { brotliCompressSync } from "node:zlib";
import type { Plugin } from "vite";
import { defineConfig } from "vitest/config";

const SCRIPT_BUDGET = { bytes: 250_000, compressedBytes: 65_000 };

/** Fails the build unless the page is one script that is small enough to embed and start fast. */
function scriptBudget(): Plugin {
  return {
    name: "script-budget",
    generateBundle(_options, bundle) {
      const [script, ...others] = Object.values(bundle).filter((file) => file.type === "chunk");
      if (!script || others.length > 0) return this.error("The page must be exactly one script.");

      const bytes = Buffer.byteLength(script.code);
      const compressedBytes = brotliCompressSync(script.code).length;
      const report =
        `${bytes} of ${SCRIPT_BUDGET.bytes} bytes, ` +
        `${compressedBytes} of ${SCRIPT_BUDGET.compressedBytes} compressed`;
      if (bytes >= SCRIPT_BUDGET.bytes || compressedBytes >= SCRIPT_BUDGET.compressedBytes) {
        this.error(`The script is over its budget: ${report}.`);
      }
      this.info(report);
    },
  };
}

export default defineConfig({
  root: import.meta.dirname,
  cacheDir: "../node_modules/.vite",
  base: "./",
  plugins: [scriptBudget()],
  server: { host: "127.0.0.1", port: 5173, strictPort: true },
  build: {
    // The panel's web view is WebKit, which still needs some prefixed properties.
    target: ["safari16.4", "chrome111"],
    modulePreload: false,
  },
  test: {
    include: ["src/**/*.test.ts"],
    // The reviver's source text, which the panel's web view has, is behind a flag in this Node.
    execArgv: ["--harmony-json-parse-with-source"],
  },
});
