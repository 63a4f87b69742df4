import { type SavedSecret, saveOf, sentOf } from "../../../lib/unopened";
import { DEFAULT_SETTINGS } from "../../../lib/vocabulary";
import type { Settings } from "../../../model";
import { GENERIC_MODELS, isLocalUrl, type Provider, providerOf } from "./providers";

export type AiSettings = Pick<Settings, "aiBaseUrl" | "aiModel" | "aiApiKey">;

export type ModelLists = {
  all: readonly string[];
  recommended: readonly string[];
  showAll: boolean;
  search: string;
};

/** What the AI card shows until it is saved. */
export type AiForm = AiSettings & ModelLists;

const listsOf = (models: readonly string[]): ModelLists => ({
  all: models,
  recommended: models,
  showAll: false,
  search: "",
});

export function formOf(saved: AiSettings): AiForm {
  const aiBaseUrl = saved.aiBaseUrl || DEFAULT_SETTINGS.aiBaseUrl;
  const models = providerOf(aiBaseUrl)?.models ?? GENERIC_MODELS;
  return {
    aiBaseUrl,
    aiModel: saved.aiModel || models[0],
    aiApiKey: saved.aiApiKey,
    ...listsOf(models),
  };
}

export function providerChosen({ baseUrl, models }: Provider): Partial<AiForm> {
  return { aiBaseUrl: baseUrl, aiModel: models[0], ...listsOf(models) };
}

export function baseUrlTyped(aiBaseUrl: string): Partial<AiForm> {
  return { aiBaseUrl, all: GENERIC_MODELS, recommended: GENERIC_MODELS };
}

export function modelsFetched(baseUrl: string, all: string[]): Partial<AiForm> {
  const recommended = providerOf(baseUrl)?.models.filter((model) => all.includes(model)) ?? [];
  return { all, recommended, showAll: recommended.length === 0 };
}

export function shownModels({ all, recommended, showAll, search }: ModelLists): string[] {
  const wanted = search.toLowerCase();
  return (showAll ? all : recommended).filter((model) => model.toLowerCase().includes(wanted));
}

/** What the back end says of a saved key that did not open here, which it never sends. */
export const UNOPENED_KEY_ERROR =
  "The API key was sealed on another machine or under another key — enter it again in Settings → AI decisions";

/** A saved key that did not open stays saved until another is typed, or it is let go. */
export function settingsOf(form: AiSettings, savedKey: SavedSecret): Partial<AiSettings> {
  const aiApiKey = sentOf(savedKey, form.aiApiKey.trim());
  return {
    aiBaseUrl: form.aiBaseUrl.trim() || DEFAULT_SETTINGS.aiBaseUrl,
    aiModel: form.aiModel.trim() || DEFAULT_SETTINGS.aiModel,
    ...(aiApiKey === undefined ? {} : { aiApiKey }),
  };
}

/**
 * A remote endpoint needs a key, though emptying the field may remove the saved one. Letting go a
 * saved key that did not open is a change of its own.
 */
export function canSave(form: AiSettings, saved: AiSettings, savedKey: SavedSecret): boolean {
  const members = ["aiBaseUrl", "aiModel", "aiApiKey"] as const;
  const edited = members.some((member) => form[member].trim() !== saved[member]);
  const changed = edited || saveOf(savedKey, form.aiApiKey) === "remove";
  const keyed = form.aiApiKey.trim() !== "" || saved.aiApiKey !== "" || savedKey.unopened;
  return changed && (keyed || isLocalUrl(form.aiBaseUrl));
}
