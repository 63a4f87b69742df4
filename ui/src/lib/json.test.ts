import { expect, test } from "vitest";
import { copyJson, parseJson, readTypedJson } from "./json";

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

test.each([
  "1234567890123456789",
  "-9223372036854775808",
  '{"body":{"id":9223372036854775807,"n":[18446744073709551615,2.5]}}',
])("the integers in %s pass through unchanged, typed, read and copied", (text) => {
  expect(JSON.stringify(readTypedJson(text))).toBe(text);
  expect(JSON.stringify(copyJson(parseJson(text)))).toBe(text);
});
