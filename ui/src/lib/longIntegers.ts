// Where a JSON text writes the integers that a number would round, found without reading it all:
// a reviver on every value costs several times a plain JSON.parse of a large state.

/**
 * Begins the string that stands in for a long integer until it is put back. Written as this
 * escape it reads as U+0000, so a text that holds the escape already takes the slower way.
 */
export const STAND_IN = "\\u0000";

/** A long integer's place in a JSON text. */
type Span = { start: number; end: number };

/** Each integer of the text, outside its strings, that a number cannot hold exactly. */
function findLongIntegers(text: string): Span[] {
  const found: Span[] = [];
  let outsideFrom = 0;
  for (const run of text.matchAll(/-?\d{16,}/g)) {
    const start = run.index;
    const end = start + run[0].length;
    for (let quote = text.indexOf('"', outsideFrom); quote !== -1 && quote < start; ) {
      outsideFrom = endOfString(text, quote);
      quote = text.indexOf('"', outsideFrom);
    }
    if (start < outsideFrom || !isWholeInteger(text, start, end)) continue;
    if (!Number.isSafeInteger(Number(run[0]))) found.push({ start, end });
  }
  return found;
}

/** Just after the quote that closes the string opened at `quote`. */
function endOfString(text: string, quote: number): number {
  for (let at = text.indexOf('"', quote + 1); at !== -1; at = text.indexOf('"', at + 1)) {
    let backslashes = 0;
    while (text.charCodeAt(at - 1 - backslashes) === BACKSLASH) backslashes++;
    if (backslashes % 2 === 0) return at + 1;
  }
  return text.length;
}

const BACKSLASH = 92;

/** Not the fraction or the exponent of a number, nor a number with either. */
function isWholeInteger(text: string, start: number, end: number): boolean {
  return !/[.eE+-]/.test(text[start - 1] ?? "") && !/[.eE]/.test(text[end] ?? "");
}

/**
 * The text with each integer outside its strings that a number cannot hold exactly written as a
 * string instead: the stand-in, then its digits.
 */
export function withStandIns(text: string): string {
  const pieces: string[] = [];
  let from = 0;
  for (const { start, end } of findLongIntegers(text)) {
    pieces.push(text.slice(from, start), `"${STAND_IN}`, text.slice(start, end), '"');
    from = end;
  }
  pieces.push(text.slice(from));
  return pieces.join("");
}
