import { isJsonObject, jsonText } from "../lib/json";
import type { Condition, Json, Rule } from "../model";
import { asNumber, valueAt } from "./templates";

type Operand = Json | undefined;
type Test = (actual: Operand, expected: Operand) => boolean;

const folded = (value: Operand) => jsonText(value).toLowerCase();

const equals: Test = (actual, expected) => {
  if (actual === expected) return true;
  if (actual == null || expected == null) return false;
  const [left, right] = [asNumber(actual), asNumber(expected)];
  if (left !== undefined && right !== undefined) return left === right;
  return folded(actual) === folded(expected);
};

const contains: Test = (actual, expected) => {
  if (Array.isArray(actual)) return actual.some((item) => equals(item, expected));
  if (isJsonObject(actual)) return Object.keys(actual).some((key) => equals(key, expected));
  return folded(actual).includes(folded(expected));
};

const isOneOf: Test = (actual, expected) => Array.isArray(expected) && contains(expected, actual);

/** NaN, with which every comparison fails, unless both are numbers. */
const difference = (a: Operand, b: Operand) =>
  (asNumber(a) ?? Number.NaN) - (asNumber(b) ?? Number.NaN);

const TESTS: Record<string, Test> = {
  equals,
  not_equals: (actual, expected) => !equals(actual, expected),
  contains,
  not_contains: (actual, expected) => !folded(actual).includes(folded(expected)),
  starts_with: (actual, expected) => folded(actual).startsWith(folded(expected)),
  ends_with: (actual, expected) => folded(actual).endsWith(folded(expected)),
  gt: (actual, expected) => difference(actual, expected) > 0,
  gte: (actual, expected) => difference(actual, expected) >= 0,
  lt: (actual, expected) => difference(actual, expected) < 0,
  lte: (actual, expected) => difference(actual, expected) <= 0,
  in: isOneOf,
  not_in: (actual, expected) => !isOneOf(actual, expected),
  exists: (actual) => actual != null,
  not_exists: (actual) => actual == null,
};

export function conditionHolds({ path, op, value }: Condition, context: Json): boolean {
  return TESTS[op || "equals"]?.(valueAt(context, path), value) === true;
}

export function conditionsHold({ conditions, match }: Rule, context: Json): boolean {
  const holds = (condition: Condition) => conditionHolds(condition, context);
  return match === "any" && conditions.length > 0
    ? conditions.some(holds)
    : conditions.every(holds);
}
