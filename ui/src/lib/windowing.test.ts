import { describe, expect, test } from "vitest";
import { type Span, spacersOf, spansToDraw, topsOf } from "./windowing";

const GAP = 8;
// Items of 100, 50, 100, 50, … pixels: item i starts at 0, 108, 166, 274, 332, …
const heights = Array.from({ length: 10 }, (_, index) => (index % 2 ? 50 : 100));
const tops = topsOf(heights, GAP);

/** Where a column of spacers and drawn items, with the gap between any two, puts each item. */
function laidOut(spans: Span[], spacers: (number | undefined)[]): Map<number, number> {
  const places = new Map<number, number>();
  const column: number[] = [];
  spans.forEach(({ start, end }, index) => {
    const spacer = spacers[index];
    if (spacer !== undefined) column.push(spacer);
    for (let item = start; item < end; item++) {
      places.set(
        item,
        column.reduce((sum, height) => sum + height + GAP, 0),
      );
      column.push(heights[item] ?? 0);
    }
  });
  const last = spacers.at(-1);
  if (last !== undefined) column.push(last);
  places.set(-1, column.reduce((sum, height) => sum + height + GAP, 0) - GAP);
  return places;
}

describe("spansToDraw", () => {
  test.each([
    { view: [0, 100], kept: [], spans: [[0, 1]] },
    { view: [0, 110], kept: [], spans: [[0, 2]] },
    // An item that ends exactly where the view begins is out of it, and the gap belongs to none.
    { view: [100, 160], kept: [], spans: [[1, 2]] },
    { view: [150, 170], kept: [], spans: [[1, 3]] },
    {
      view: [300, 340],
      kept: [0, 9],
      spans: [
        [0, 1],
        [3, 5],
        [9, 10],
      ],
    },
    { view: [300, 340], kept: [2, 5, 6], spans: [[2, 7]] },
    { view: [-500, -1], kept: [], spans: [] },
    { view: [5000, 6000], kept: [-1, 10, 9], spans: [[9, 10]] },
  ])("the view $view with $kept kept", ({ view: [from = 0, to = 0], kept, spans }) => {
    const drawn = spansToDraw(tops, GAP, from, to, kept);
    expect(drawn.map(({ start, end }) => [start, end])).toEqual(spans);
  });

  test("an empty list draws nothing", () => {
    expect(spansToDraw(topsOf([], GAP), GAP, 0, 1000, [0, -1])).toEqual([]);
  });
});

describe("spacersOf", () => {
  test.each<Span[][]>([
    [[{ start: 0, end: 10 }]],
    [[{ start: 0, end: 1 }]],
    [[{ start: 9, end: 10 }]],
    [[{ start: 3, end: 5 }]],
    [
      [
        { start: 0, end: 1 },
        { start: 4, end: 6 },
        { start: 9, end: 10 },
      ],
    ],
    [
      [
        { start: 1, end: 2 },
        { start: 3, end: 4 },
      ],
    ],
  ])("keep every drawn item at its place, and the list at its height: %j", (spans) => {
    const places = laidOut(spans, spacersOf(tops, GAP, spans));
    for (const { start, end } of spans) {
      for (let item = start; item < end; item++) expect(places.get(item)).toBe(tops[item]);
    }
    expect(places.get(-1)).toBe((tops.at(-1) ?? 0) - GAP);
  });
});
