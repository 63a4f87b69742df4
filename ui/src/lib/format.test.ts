import { expect, test } from "vitest";
import { DAY, dateFormat, formatDuration, formatNumber } from "./format";

const formatYear = dateFormat({ year: "numeric", era: "short", timeZone: "UTC" });

// Times come as any 64-bit integer, and as any double from a module.
test.each([
  [0, /^1970/],
  [8.64e15, /^275760/],
  [8.64e15 + 1, /^far future$/],
  [2 ** 63, /^far future$/],
  [1e300, /^far future$/],
  [-8.64e15, /^271822 B/],
  [-(2 ** 63), /^distant past$/],
  [-1e300, /^distant past$/],
])("the time %d reads as %s", (time, text) => {
  expect(formatYear(time)).toMatch(text);
});

test.each([
  [3 * DAY, "3d"],
  [2 ** 63, "106751991167d"],
  [2 ** 53 * DAY, "9.01e+15d"],
  [1e300, "1.16e+292d"],
])("a duration of %d ms reads as %s", (milliseconds, text) => {
  expect(formatDuration(milliseconds)).toBe(text);
});

test("a number is written in digits while they are exact", () => {
  const numbers = [0, -5, 2.5, 2 ** 53 - 1, 2 ** 53, -(2 ** 63), 1e300];
  expect(numbers.map(formatNumber)).toEqual([
    "0",
    "-5",
    "2.5",
    "9007199254740991",
    "9.01e+15",
    "-9.22e+18",
    "1.00e+300",
  ]);
});
