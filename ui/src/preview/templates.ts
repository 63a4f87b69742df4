import { copyJson, isJsonObject, jsonText } from "../lib/json";
import type { HttpSpec, Json } from "../model";

const PLACEHOLDER = /\{\{\s*([^{}]*?)\s*\}\}/g;
const ONLY_PLACEHOLDER = new RegExp(`^${PLACEHOLDER.source}$`);

function step(value: Json | undefined, name: string): Json | undefined {
  if (Array.isArray(value)) return /^\d+$/.test(name) ? value[Number(name)] : undefined;
  return isJsonObject(value) && Object.hasOwn(value, name) ? value[name] : undefined;
}

/** The value at a dotted path, if there is one. */
export function valueAt(context: Json, path: string): Json | undefined {
  return path.split(".").reduce(step, context);
}

export function renderText(template: Json | undefined, context: Json): string {
  return jsonText(template).replace(PLACEHOLDER, (_, path) => jsonText(valueAt(context, path)));
}

/** A text that is exactly one placeholder becomes the value itself, of whatever type. */
export function renderValue(value: Json | undefined, context: Json): Json {
  if (typeof value === "string") {
    const path = ONLY_PLACEHOLDER.exec(value)?.[1];
    if (path === undefined) return renderText(value, context);
    return copyJson(valueAt(context, path) ?? "");
  }
  if (Array.isArray(value)) return value.map((item) => renderValue(item, context));
  if (isJsonObject(value)) return mapMembers(value, (member) => renderValue(member, context));
  return value ?? null;
}

export function renderRequest(request: HttpSpec, context: Json): HttpSpec {
  return {
    method: (request.method || "POST").toUpperCase(),
    url: renderText(request.url, context),
    headers: mapMembers(request.headers ?? {}, (header) => renderText(header, context)),
    body: renderValue(request.body, context),
  };
}

function mapMembers<T>(object: Record<string, T>, map: (member: T) => T): Record<string, T> {
  return Object.fromEntries(Object.entries(object).map(([key, member]) => [key, map(member)]));
}

/** A number, or a text that reads as one. */
export function asNumber(value: Json | undefined): number | undefined {
  const number = typeof value === "string" && value.trim() !== "" ? Number(value) : value;
  return typeof number === "number" && Number.isFinite(number) ? number : undefined;
}
