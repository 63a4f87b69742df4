// Local storage holds only preferences, so a storage that is missing, full or refused is not
// worth an error: reads find nothing and writes do nothing.

import { parseJson } from "./json";

export type StorageKey =
  | "orvi-board-limit"
  | "orvi-shortcut-hint-shown"
  | "orvi-sound"
  | "orvi-module-index"
  | "orvi-mock";

export function readStored(key: StorageKey): string | null {
  try {
    return localStorage.getItem(key);
  } catch {
    return null;
  }
}

/** Null when nothing is stored or the stored text is not JSON. */
export function readStoredJson(key: StorageKey): unknown {
  try {
    return parseJson(readStored(key) ?? "null");
  } catch {
    return null;
  }
}

export function writeStored(key: StorageKey, text: string): void {
  try {
    localStorage.setItem(key, text);
  } catch {
    // The preference then lasts as long as the page.
  }
}
