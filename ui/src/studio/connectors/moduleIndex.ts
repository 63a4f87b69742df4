// The marketplace's side of a module index. The document comes from any server, so nothing in it
// is taken on trust.

import { isJsonObject } from "../../lib/json";
import type { Json } from "../../model";

export const DEFAULT_INDEX_URL = "https://modules.orvi.example/index.json";

export type Release = { version: string; url: string; sha256: string };

export type IndexEntry = {
  id: string;
  name: string;
  description: string;
  /** Absent when the entry has no version that can be downloaded and checked. */
  newest?: Release;
};

const textOf = (value: Json | undefined) => (typeof value === "string" ? value : "");
const objectsOf = (value: Json | undefined) =>
  Array.isArray(value) ? value.filter(isJsonObject) : [];

export function compareVersions(a: string, b: string): number {
  const numbersOf = (version: string) => version.match(/\d+/g)?.map(Number) ?? [];
  const [left, right] = [numbersOf(a), numbersOf(b)];
  for (let at = 0; at < Math.max(left.length, right.length); at++) {
    const difference = (left[at] ?? 0) - (right[at] ?? 0);
    if (difference) return difference;
  }
  return a.localeCompare(b);
}

function newestRelease(versions: Json | undefined, indexUrl: string): Release | undefined {
  return objectsOf(versions)
    .flatMap(({ version, url, sha256 }) => {
      const release = {
        version: textOf(version),
        url: textOf(url) && (parseUrl(textOf(url), indexUrl)?.href ?? ""),
        sha256: textOf(sha256).trim().toLowerCase(),
      };
      return Object.values(release).every(Boolean) ? [release] : [];
    })
    .sort((a, b) => compareVersions(a.version, b.version))
    .at(-1);
}

/** The entries that have an id, with absolute package addresses and digests in lower case. */
export function readIndex(document: Json, indexUrl: string): IndexEntry[] {
  return objectsOf(isJsonObject(document) ? document.modules : undefined)
    .map(({ id, name, description, versions }) => ({
      id: textOf(id),
      name: textOf(name) || textOf(id),
      description: textOf(description),
      newest: newestRelease(versions, indexUrl),
    }))
    .filter(({ id }) => id);
}

export function matchesSearch({ id, name, description }: IndexEntry, search: string): boolean {
  return `${id} ${name} ${description}`.toLowerCase().includes(search.trim().toLowerCase());
}

function parseUrl(url: string, base?: string): URL | undefined {
  try {
    return new URL(url, base);
  } catch {
    return undefined;
  }
}

export function hostOf(url: string): string {
  return parseUrl(url)?.host ?? url;
}

export async function fetchIndex(indexUrl: string): Promise<IndexEntry[]> {
  const response = await fetch(indexUrl, { cache: "no-store" });
  if (!response.ok) throw new Error(`HTTP ${response.status} from ${hostOf(indexUrl)}`);
  return readIndex(await response.json(), indexUrl);
}

export async function fetchPackage({ id, name }: IndexEntry, release: Release): Promise<File> {
  const response = await fetch(release.url);
  if (!response.ok) throw new Error(`HTTP ${response.status} downloading ${name}`);
  return new File([await response.arrayBuffer()], `${id}-${release.version}.omod`);
}
