import { isJsonObject } from "../lib/json";
import { clamp } from "../lib/numbers";
import { readStoredJson, writeStored } from "../lib/storage";

export type SoundSettings = {
  enabled: boolean;
  /** From 0 to 1. */
  volume: number;
  /** The user's own sound, or empty for the chime. */
  dataUrl: string;
};

const AUDIO_DATA_URL = /^data:audio\/[a-z0-9.+-]+[;,]/;

export function normalizeSoundSettings(value: unknown): SoundSettings {
  const { enabled, volume, dataUrl } = isJsonObject(value) ? value : {};
  return {
    enabled: typeof enabled === "boolean" ? enabled : true,
    volume: typeof volume === "number" && Number.isFinite(volume) ? clamp(volume, 0, 1) : 0.6,
    dataUrl: typeof dataUrl === "string" && AUDIO_DATA_URL.test(dataUrl) ? dataUrl : "",
  };
}

export function readSoundSettings(): SoundSettings {
  return normalizeSoundSettings(readStoredJson("orvi-sound"));
}

/** Answers the settings as they were stored. */
export function writeSoundSettings(settings: SoundSettings): SoundSettings {
  const normalized = normalizeSoundSettings(settings);
  writeStored("orvi-sound", JSON.stringify(normalized));
  return normalized;
}
