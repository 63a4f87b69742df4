import { expect, test } from "vitest";
import type { Rule, Task } from "../model";
import { copyJson, isLongInteger, parseJson, readTypedJson } from "./json";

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
])("the integers in %s pass through unchanged, typed and copied", (text) => {
  expect(JSON.stringify(readTypedJson(text))).toBe(text);
  expect(JSON.stringify(copyJson(readTypedJson(text) ?? null))).toBe(text);
});

const LONG = "9223372036854775807";

type Parsed = { tasks: Task[]; rules: Rule[]; settings: object; note?: string };

test.each([
  ["a record", ""],
  // A string that holds the stand-in's escape takes the way through a reviver.
  ["a record that holds U+0000", ',"note":"\\u000012"'],
])("%s: what the page computes with is a number, what it carries keeps its text", (_, extra) => {
  const carried = `{"id":${LONG},"n":[-${LONG},18446744073709551615]}`;
  const text =
    `{"tasks":[{"title":"${LONG} \\"quoted ${LONG}\\" \\\\","dueAt":${LONG},"createdAt":-${LONG},` +
    `"meta":${carried},"actions":[{"value":${LONG}}]}],"rules":[{"conditions":[{"value":${LONG}}]}],` +
    `"settings":{"collapsedThickness":9007199254740993,"small":1234567890123456,` +
    `"fraction":1.12345678901234567890,"exponent":12345678901234567e2}${extra}}`;
  const data = parseJson<Parsed>(text);
  const task = data.tasks[0] as Task;

  expect(task.title).toBe(`${LONG} "quoted ${LONG}" \\`);
  expect(task.dueAt).toBe(2 ** 63);
  expect(task.createdAt).toBe(-(2 ** 63));
  expect(data.settings).toEqual({
    collapsedThickness: 2 ** 53,
    small: 1234567890123456,
    fraction: 1.1234567890123457,
    exponent: 1.2345678901234568e18,
  });
  if (extra) expect(data.note).toBe("\u000012");
  expect(JSON.stringify(task.meta)).toBe(carried);
  expect(copyJson(data)).toEqual(data);
  expect(JSON.stringify(copyJson(data))).toBe(JSON.stringify(data));
  expect(isLongInteger(task.actions[0]?.value)).toBe(true);
  expect(JSON.stringify(data.rules)).toBe(`[{"conditions":[{"value":${LONG}}]}]`);
});

// From the first integer that a number rounds, 2^53 + 1, to the last one of 16 digits.
test.each(["9007199254740993", "9999999999999999", "-9999999999999999"])(
  "the carried integer %s keeps its text in a task's meta and in a button's request",
  (integer) => {
    const task = `{"meta":{"n":${integer}},"actions":[{"request":{"body":{"n":${integer}}}}]}`;
    const data = parseJson<{ tasks: Task[] }>(`{"tasks":[${task}]}`);
    expect(JSON.stringify(data.tasks[0])).toBe(task);
  },
);

test("a long integer only where the page computes reads as a number at once", () => {
  expect(parseJson(`{"tasks":[{"dueAt":${LONG},"meta":{"n":1}}]}`)).toEqual({
    tasks: [{ dueAt: 2 ** 63, meta: { n: 1 } }],
  });
});
