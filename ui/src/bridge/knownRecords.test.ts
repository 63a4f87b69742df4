import { readFileSync } from "node:fs";
import { expect, test } from "vitest";
import { isLongInteger, parseJson } from "../lib/json";
import { KnownRecords } from "./knownRecords";

type Board = { tasks: { id: string; meta?: { ref: unknown } }[] };

test("each record is read once and kept for the answers that name it", () => {
  const records = new KnownRecords();
  expect(records.reading()).toBe("fresh");

  const first = records.read<Board>(String.raw`#1
[{"id":"a"},{"id":"b"}]
{"tasks":["\u00011","\u00012"]}`);
  expect(first.tasks.map((task) => task.id)).toEqual(["a", "b"]);
  expect(records.reading()).toBe("known");

  const second = records.read<Board>(String.raw`#3
[{"id":"c"}]
{"tasks":["\u00013","\u00011-2"],"note":"\u0002 stays"}`);
  expect(second).toEqual({ tasks: [{ id: "c" }, { id: "a" }, { id: "b" }], note: "\u0002 stays" });
  expect(second.tasks[1]).toBe(first.tasks[0]);

  // An answer that names no record keeps them all; one that does keeps only those.
  expect(records.read("#4\n[]\n{}")).toEqual({});
  expect(
    records.read<Board>(String.raw`#4
[]
{"tasks":["\u00013"],"first":"\u00013"}`),
  ).toEqual({ tasks: [{ id: "c" }], first: { id: "c" } });
  expect(() =>
    records.read(String.raw`#4
[]
["\u00011"]`),
  ).toThrow("record 1");
  expect(records.reading()).toBe("fresh");
});

test("a run of records stands only among the items of an array", () => {
  expect(() =>
    new KnownRecords().read(String.raw`#1
[{"id":"a"},{"id":"b"}]
{"first":"\u00011-2"}`),
  ).toThrow("outside an array");
});

test("a plain answer is read as it stands and forgets the kept records", () => {
  const records = new KnownRecords();
  records.read(String.raw`#1
[{"id":"a"}]
["\u00011"]`);
  expect(records.read('{"tasks":[]}')).toEqual({ tasks: [] });
  expect(() =>
    records.read(String.raw`#2
[]
["\u00011"]`),
  ).toThrow();
});

test("long integers stay as written inside carried members, in records and around them", () => {
  const records = new KnownRecords();
  const board = records.read<Board & { meta: { ref: unknown } }>(String.raw`#1
[{"id":"a","meta":{"ref":9223372036854775807}}]
{"tasks":["\u00011"],"meta":{"ref":-9223372036854775808}}`);
  expect(isLongInteger(board.tasks[0]?.meta?.ref)).toBe(Boolean(JSON.rawJSON));
  expect(JSON.stringify(board)).toBe(
    '{"tasks":[{"id":"a","meta":{"ref":9223372036854775807}}],"meta":{"ref":-9223372036854775808}}',
  );
});

test("the messages of the back end's own writer read as its plain answers", () => {
  // Made by tests/json/known_records_examples_test.cpp, which says how to make them anew.
  const file = new URL("../../../tests/support/known_records_examples.json", import.meta.url);
  const examples: { answer: string; message: string }[] = JSON.parse(readFileSync(file, "utf8"));
  const records = new KnownRecords();
  const answers = examples.map(({ answer, message }) => {
    const read = records.read(message);
    expect(read).toEqual(parseJson(answer));
    return read;
  });
  expect(examples.map(({ message }) => message.startsWith("#"))).toContain(false);

  // Carried integers of 16 digits and more keep their text through the records.
  type Carried = {
    meta: { ticket: unknown };
    actions: { request: { body: { amount: unknown } } }[];
  };
  const [, called, paid] = (answers.at(-1) as { tasks: Carried[] }).tasks;
  const exact = [called?.meta?.ticket, paid?.actions[0]?.request?.body?.amount];
  expect(exact.map((value) => (isLongInteger(value) ? value.rawJSON : value))).toEqual(
    typeof JSON.rawJSON === "function"
      ? ["9007199254740993", "9999999999999999"]
      : [9007199254740992, 1e16],
  );
});
