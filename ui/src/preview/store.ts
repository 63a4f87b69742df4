import { isJsonObject, parseJson } from "../lib/json";
import { readStoredJson, writeStored } from "../lib/storage";
import { DEFAULT_SETTINGS } from "../lib/vocabulary";
import type { AppData, Settings } from "../model";
import { DATA_VERSION, refundTask, sampleRules, seedPreviewData } from "./seed";

/** Kept as text, so that nothing handed in or out shares an object with the store. */
let stored: string | undefined;

function completeSettings(settings: Partial<Settings> = {}): Settings {
  const known = Object.entries(settings).filter(
    ([key, value]) => key in DEFAULT_SETTINGS && value != null,
  );
  return { ...DEFAULT_SETTINGS, ...Object.fromEntries(known) };
}

/** Gives data from storage or from a backup what it lacks, and older data the samples. */
export function completeData(given: Partial<AppData>): AppData {
  const data = {
    tasks: [...(given.tasks ?? [])],
    sources: [...(given.sources ?? [])],
    rules: [...(given.rules ?? [])],
    activity: [...(given.activity ?? [])],
    settings: completeSettings(given.settings),
    version: DATA_VERSION,
  };
  if (given.version !== DATA_VERSION) {
    const refund = refundTask();
    if (data.rules.length === 0) data.rules = sampleRules();
    if (!data.tasks.some(({ id }) => id === refund.id)) data.tasks.unshift(refund);
  }
  return data;
}

function loadData(): AppData {
  const found = readStoredJson("orvi-mock");
  try {
    return isJsonObject(found) ? completeData(found) : seedPreviewData();
  } catch {
    return seedPreviewData();
  }
}

function save(data: AppData): string {
  stored = JSON.stringify(data);
  writeStored("orvi-mock", stored);
  return stored;
}

export function readData(): AppData {
  return parseJson(stored ?? save(loadData()));
}

/** Applies an edit, stores the result and answers a copy of it. */
export async function changeData(edit: (data: AppData) => void): Promise<AppData> {
  const data = readData();
  edit(data);
  return parseJson(save(data));
}
