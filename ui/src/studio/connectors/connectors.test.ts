import { expect, test } from "vitest";
import { HOUR, MINUTE } from "../../lib/format";
import type { Json } from "../../model";
import { NUMBER } from "./configForms";
import { describeSchedule, timeAgo } from "./describe";
import { compareVersions, readIndex } from "./moduleIndex";

const INDEX_URL = "https://index.example/v1/index.json";

test("versions are ordered by their numbers, and only then as texts", () => {
  const ascending = ["nightly", "1.2", "1.2-hotfix", "v1.2.1", "1.9.0", "1.10.0"];
  expect([...ascending].reverse().sort(compareVersions)).toEqual(ascending);
});

test("an entry offers its newest version that has an address and a digest", () => {
  const versions: Json[] = [
    { version: "1.10.0", url: "packages/a.omod", sha256: " AB12 " },
    { version: "1.9.0", url: "https://other.example/a.omod", sha256: "cd34" },
    { version: "2.0.0", url: "a.omod" },
    { version: "3.0.0", url: "http://[", sha256: "ef56" },
    { version: 4, url: "a.omod", sha256: "ef56" },
    null,
  ];
  expect(readIndex({ modules: [{ id: "a", versions }] }, INDEX_URL)[0]?.newest).toEqual({
    version: "1.10.0",
    url: "https://index.example/v1/packages/a.omod",
    sha256: "ab12",
  });
});

test("whatever is malformed in an index is left out", () => {
  for (const document of [null, [], "text", { modules: {} }]) {
    expect(readIndex(document, INDEX_URL)).toEqual([]);
  }
  const modules: Json[] = [null, 7, { id: {} }, { id: "a", name: {}, description: 1, versions: 1 }];
  expect(readIndex({ modules }, INDEX_URL)).toEqual([{ id: "a", name: "a", description: "" }]);
});

test("a number field keeps digits, points and minus signs", () => {
  const typed = ["", "1,5", "-2.5 s", "abc", "1.2.3", "-"];
  expect(typed.map(NUMBER.read)).toEqual(["", 15, -2.5, 0, null, null]);
});

test.each([
  [-HOUR, "just now"],
  [29_000, "just now"],
  [59 * MINUTE, "59m ago"],
  [59.5 * MINUTE, "1h ago"],
  [23.5 * HOUR, "1d ago"],
])("a run %i ms ago was %s", (age, text) => {
  expect(timeAgo(0, age)).toBe(text);
});

test.each([
  [2 ** 63, "in the far future"],
  [1e300, "in the far future"],
  [-(2 ** 63), "long ago"],
  [-1e300, "long ago"],
])("a run at %d was %s", (time, text) => {
  expect(timeAgo(time, Date.now())).toBe(text);
});

test("an interval of any size reads as seconds", () => {
  const intervals = [60, 2 ** 53, 2 ** 63, 1e300];
  expect(intervals.map((seconds) => describeSchedule({ kind: "interval", seconds }))).toEqual([
    "every 60s",
    "every 9.01e+15s",
    "every 9.22e+18s",
    "every 1.00e+300s",
  ]);
});
