import type { Json, JsonObject } from "../model";
import { CARRIED_MEMBERS } from "../model/records";
import { STAND_IN, withStandIns } from "./longIntegers";

/** A plain object: neither an array nor a number kept as it was written. */
export function isJsonObject(value: unknown): value is JsonObject {
  return (
    typeof value === "object" && value !== null && !Array.isArray(value) && !isLongInteger(value)
  );
}

/** Whether the value is an integer kept as written, because a number would round it. */
export function isLongInteger(value: unknown): value is RawJSON {
  return JSON.isRawJSON?.(value) ?? false;
}

type Reviver = (name: string, value: unknown, context?: { source?: string }) => unknown;

/**
 * An integer beyond a double's exact range becomes raw JSON, which JSON.stringify writes as it
 * was: the back end holds every 64-bit integer, and a value read and saved again must not change.
 * Without the source text, which not every engine gives a reviver, it stays a number.
 */
const keepLongIntegers: Reviver = (_name, value, context) => {
  const source = context?.source;
  if (!Number.isInteger(value) || Number.isSafeInteger(value) || !source) return value;
  return /^-?\d+$/.test(source) ? JSON.rawJSON(source) : value;
};

/** Like JSON.parse, and every integer that a number cannot hold exactly stays as it is written. */
export function parseJsonValue<T = Json>(text: string, reviver?: Reviver): T {
  const revive: Reviver = reviver
    ? (name, value, context) => reviver(name, keepLongIntegers(name, value, context), context)
    : keepLongIntegers;
  return JSON.parse(text, revive as Parameters<typeof JSON.parse>[1]);
}

/**
 * A record of the back end's, or anything made of them: a number wherever the page computes,
 * and the exact text of a long integer inside the members it only carries (`CARRIED_MEMBERS`).
 * Unless such a member holds a long integer, that costs one plain JSON.parse and a walk; a
 * reviver on every value would cost several times that on a large state.
 */
export function parseJson<T = Json>(text: string): T {
  const plain = JSON.parse(text);
  if (!carriesLongInteger(plain, false)) return plain;
  if (text.includes(STAND_IN)) return restoreLongIntegers(parseJsonValue(text), false) as T;
  return restoreLongIntegers(JSON.parse(withStandIns(text)), true) as T;
}

/** Whether a carried member holds a number that is an integer beyond a double's exact range. */
function carriesLongInteger(value: unknown, carried: boolean): boolean {
  if (typeof value === "number") {
    return carried && Number.isInteger(value) && !Number.isSafeInteger(value);
  }
  if (typeof value !== "object" || value === null) return false;
  if (Array.isArray(value)) return value.some((item) => carriesLongInteger(item, carried));
  for (const name in value) {
    const member = (value as Record<string, unknown>)[name];
    if (carriesLongInteger(member, carried || CARRIED_MEMBERS.has(name))) return true;
  }
  return false;
}

/**
 * Puts each long integer back, in place: as raw JSON where carried, else as a number. A long
 * integer is raw JSON, or a stand-in when the text was given them.
 */
function restoreLongIntegers(root: unknown, hasStandIns: boolean): unknown {
  const integerText = (value: unknown): string | undefined => {
    if (isLongInteger(value)) return value.rawJSON;
    const isStandIn = hasStandIns && typeof value === "string" && value.startsWith("\0");
    return isStandIn ? value.slice(1) : undefined;
  };

  const restore = (value: unknown, carried: boolean): unknown => {
    const text = integerText(value);
    // Without raw JSON, as in an engine that lacks it, nothing can hold the exact text.
    if (text !== undefined) return carried && JSON.rawJSON ? JSON.rawJSON(text) : Number(text);
    if (typeof value !== "object" || value === null) return value;
    const members = value as Record<string, unknown>;
    for (const name of Object.keys(members)) {
      const inside = carried || (!Array.isArray(value) && CARRIED_MEMBERS.has(name));
      members[name] = restore(members[name], inside);
    }
    return value;
  };

  return restore(root, false);
}

/**
 * A copy that shares nothing with the value but its raw JSON, which cannot change. Each number
 * stays a number, and each long integer kept as written stays so.
 */
export function copyJson<T>(value: T): T {
  if (typeof value !== "object" || value === null || isLongInteger(value)) return value;
  if (Array.isArray(value)) return value.map(copyJson) as T;
  const entries = Object.entries(value).map(([name, member]) => [name, copyJson(member)]);
  return Object.fromEntries(entries);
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
    return parseJsonValue(text.trim(), refuseInfinity);
  } catch {
    return text;
  }
}
