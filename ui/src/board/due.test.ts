import { expect, test } from "vitest";
import { DAY, HOUR, MINUTE } from "../lib/format";
import { dueLabel, groupForDue } from "./due";

const NOW = Date.UTC(2030, 0, 15, 12);

test.each([
  [-3 * DAY, "overdue", /^3d overdue$/, "overdue"],
  [-125 * MINUTE, "overdue", /^2h 5m overdue$/, "overdue"],
  [-59.6 * MINUTE, "overdue", /^1h overdue$/, "overdue"],
  [-45_000, "overdue", /^1 min overdue$/, "overdue"],
  [-44_000, "overdue", /^Due now$/, "overdue"],
  [0, "now", /^Due now$/, "soon"],
  [45_000, "now", /^in 1 min$/, "soon"],
  [10 * MINUTE, "now", /^in 10 min$/, "later"],
  [10 * MINUTE + 1, "soon", /^in 10 min$/, "later"],
  [HOUR, "soon", /^in 1h · \d\d.\d\d/, "later"],
  [HOUR + 1, "later", /^in 1h · /, "later"],
  [DAY, "later", /^at .+ \d\d.\d\d/, "later"],
])("due in %d ms: group %s, text %s", (offset, group, text, tone) => {
  expect(groupForDue(NOW + offset, NOW)).toBe(group);
  expect(dueLabel(NOW + offset, NOW)).toEqual({ text: expect.stringMatching(text), tone });
});

// The back end holds any 64-bit time, and a module may write any double.
test.each([
  [8.64e15, "later", /^at .+ \d\d.\d\d/, "later"],
  [8.64e15 + 1, "later", /^in the far future$/, "later"],
  [2 ** 63, "later", /^in the far future$/, "later"],
  [1e300, "later", /^in the far future$/, "later"],
  [-8.64e15, "overdue", /^\d+d overdue$/, "overdue"],
  [-(2 ** 63), "overdue", /^long overdue$/, "overdue"],
  [-1e300, "overdue", /^long overdue$/, "overdue"],
])("due at %d: group %s, text %s", (dueAt, group, text, tone) => {
  expect(groupForDue(dueAt, NOW)).toBe(group);
  expect(dueLabel(dueAt, NOW)).toEqual({ text: expect.stringMatching(text), tone });
});

test("a due time of 0 is a time, and null is none", () => {
  expect([0, null].map((dueAt) => groupForDue(dueAt, NOW))).toEqual(["overdue", "anytime"]);
});
