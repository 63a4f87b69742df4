import type { Json, JsonObject } from "../model";

/** A plain object: neither an array nor a number kept as it was written. */
export function isJsonObject(value: unknown): value is JsonObject {
  return (
    typeof value === "object" && value !== null && !Array.isArray(value) && !isLongInteger(value)
  );
}

/** Whether the value is an integer kept as written, because a number would round it. */
export function isLongInteger(value: unknown): boolean {
  return JSON.isRawJSON?.(value) ?? false;
}

type Reviver = (name: string, value: unknown, context?: { source?: string }) => unknown;

/**
 * An integer beyond a double's exact range becomes raw JSON, which JSON.stringify writes as it
 * was: the back end holds every 64-bit integer, and a value read and saved again must not change.
 */
const keepLongIntegers: Reviver = (_name, value, context) => {
  const source = context?.source;
  if (!Number.isInteger(value) || Number.isSafeInteger(value) || !source) return value;
  return /^-?\d+$/.test(source) ? JSON.rawJSON(source) : value;
};

/** Like JSON.parse, and the integers that a number cannot hold exactly stay as they are written. */
export function parseJson<T = Json>(text: string, reviver?: Reviver): T {
  const revive: Reviver = reviver
    ? (name, value, context) => reviver(name, keepLongIntegers(name, value, context), context)
    : keepLongIntegers;
  return JSON.parse(text, revive as Parameters<typeof JSON.parse>[1]);
}

/** A copy that shares nothing with the value. */
export function copyJson<T extends Json>(value: T): T {
  return parseJson(JSON.stringify(value));
}

/** Nothing for a missing value, a text as it is, anything else as compact JSON. */
export function jsonText(value: Json | undefined): string {
  if (value === undefined || value === null) return "";
  return typeof value === "string" ? value : JSON.stringify(value);
}

/** Whether two values are written as the same JSON text. */
export function sameJson(a: unknown, b: unknown): boolean {
  return JSON.stringify(a) === JSON.stringify(b);
}

/** A code such as 12e345 reads as an infinite number, which would be saved as null. */
function refuseInfinity(_name: string, value: unknown): unknown {
  if (typeof value === "number" && !Number.isFinite(value)) throw new RangeError();
  return value;
}

/** What a typed text stands for: nothing when blank, its value when it is JSON, else itself. */
export function readTypedJson(text: string): Json | undefined {
  if (text.trim() === "") return undefined;
  try {
    return parseJson(text.trim(), refuseInfinity);
  } catch {
    return text;
  }
}
