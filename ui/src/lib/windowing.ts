// Which items of a long list to draw: those near the view, and a few that must stay.

/** Items `start` to `end`, the end left out. */
export type Span = { start: number; end: number };

/** The top of each item, and at the end the list's height plus one gap (none when it is empty). */
export function topsOf(heights: readonly number[], gap: number): number[] {
  const tops = [0];
  for (const height of heights) tops.push((tops.at(-1) ?? 0) + height + gap);
  return tops;
}

/** The first item whose bottom lies below `offset`, or the count when there is none. */
function firstEndingBelow(tops: readonly number[], gap: number, offset: number): number {
  let low = 0;
  let high = tops.length - 1;
  while (low < high) {
    const middle = (low + high) >> 1;
    if ((tops[middle + 1] ?? 0) - gap > offset) high = middle;
    else low = middle + 1;
  }
  return low;
}

/**
 * The spans to draw, in order: the items that reach into `from` to `to` (offsets from the list's
 * top), joined with those at the indices kept.
 */
export function spansToDraw(
  tops: readonly number[],
  gap: number,
  from: number,
  to: number,
  kept: readonly number[],
): Span[] {
  const count = tops.length - 1;
  const start = firstEndingBelow(tops, gap, from);
  let end = start;
  while (end < count && (tops[end] ?? 0) < to) end++;
  const spans = [{ start, end }, ...kept.map((index) => ({ start: index, end: index + 1 }))]
    .filter((span) => span.start >= 0 && span.end <= count && span.start < span.end)
    .sort((a, b) => a.start - b.start);

  const joined: Span[] = [];
  for (const span of spans) {
    const last = joined.at(-1);
    if (last && span.start <= last.end) last.end = Math.max(last.end, span.end);
    else joined.push({ ...span });
  }
  return joined;
}

/**
 * The heights of the spacers before each span and after the last one, undefined where nothing is
 * left out, such that every drawn item sits at its top with `gap` between any two neighbours,
 * spacers included.
 */
export function spacersOf(
  tops: readonly number[],
  gap: number,
  spans: readonly Span[],
): (number | undefined)[] {
  const count = tops.length - 1;
  const at = (index: number) => tops[index] ?? 0;
  let drawnTo = 0;
  const spacers = spans.map(({ start, end }) => {
    const height = start > drawnTo ? at(start) - at(drawnTo) - gap : undefined;
    drawnTo = end;
    return height;
  });
  spacers.push(drawnTo < count ? at(count) - gap - at(drawnTo) : undefined);
  return spacers;
}
