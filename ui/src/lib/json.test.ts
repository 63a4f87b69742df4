import { expect, test } from "vitest";
import { readTypedJson } from "./json";

test.each([
  [" 42 ", 42],
  ['"42"', "42"],
  [" 42abc", " 42abc"],
  [" ", undefined],
  ["12e345", "12e345"],
  ["[-12e345]", "[-12e345]"],
])("the typed text %j stands for %j", (text, value) => {
  expect(readTypedJson(text)).toBe(value);
});
