import type { Json, JsonObject } from "../model";

export function isJsonObject(value: unknown): value is JsonObject {
  return typeof value === "object" && value !== null && !Array.isArray(value);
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
    return JSON.parse(text.trim(), refuseInfinity);
  } catch {
    return text;
  }
}
