import { join } from "node:path";
import { build, preview } from "vite";

/** Builds the page and serves it on a free port for the whole run. */
export default async function servePage() {
  const configFile = join(import.meta.dirname, "../../../ui/vite.config.ts");
  await build({ configFile, logLevel: "warn" });
  const server = await preview({ configFile, preview: { port: 0 } });
  process.env.ORVI_PAGE_URL = server.resolvedUrls?.local[0];
  return () => server.close();
}
