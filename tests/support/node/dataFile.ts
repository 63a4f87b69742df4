import { mkdir, writeFile } from "node:fs/promises";
import { dirname, join } from "node:path";
import type { AppData, Settings } from "../../../ui/src/model/records.ts";

export type StartData = Partial<Omit<AppData, "settings">> & { settings?: Partial<Settings> };

export const dataFileIn = (dataHome: string) => join(dataHome, "app.orvi.panel/orvi-data.json");

/** Writes the file that the back end starts from. What `data` leaves out gets its default. */
export async function writeDataFile(file: string, webhookPort: number, data: StartData) {
  const settings = { webhookPort, ...data.settings };
  await mkdir(dirname(file), { recursive: true });
  await writeFile(file, JSON.stringify({ version: 2, ...data, settings }));
}
