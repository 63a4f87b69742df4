import { useLayoutEffect, useMemo, useRef, useState } from "preact/hooks";
import { spacersOf, spansToDraw, topsOf } from "../lib/windowing";

/** How far beyond the view items are drawn, in pixels, so that a quick scroll finds them there. */
const OVERSCAN = 600;

/**
 * What the view stays on while the items move: an item and how far above the view its top is, or
 * the end. It holds only while the view is where it was when taken; a scroll since takes a new one.
 */
type Anchor = { scrollTop: number } & ({ key: string; offset: number } | { key?: undefined });

/** For each element that scrolls, how each list in it puts the view back after a change of size. */
const settlers = new WeakMap<Element, Set<() => void>>();

function scrollerOf(element: HTMLElement): HTMLElement {
  for (let parent = element.parentElement; parent; parent = parent.parentElement) {
    if (/auto|scroll/.test(getComputedStyle(parent).overflowY)) return parent;
  }
  return document.documentElement;
}

/** Where the view lies, in offsets from the list's top. */
function viewOf(list: HTMLElement, scroller: HTMLElement) {
  const from = scroller.getBoundingClientRect().top - list.getBoundingClientRect().top;
  return { from: Math.round(from), to: Math.round(from + scroller.clientHeight) };
}

/** What the view is to stay on: the end, or the item that the top of the view falls on. */
function anchorAt(
  list: HTMLElement,
  scroller: HTMLElement,
  keyOf: WeakMap<Element, string>,
): Anchor | undefined {
  const { scrollTop, clientHeight, scrollHeight } = scroller;
  if (scrollTop > 0 && scrollTop + clientHeight >= scrollHeight - 1) return { scrollTop };
  const top = scroller.getBoundingClientRect().top;
  for (const element of list.children) {
    const key = keyOf.get(element);
    const { top: itemTop, bottom } = element.getBoundingClientRect();
    if (key === undefined || bottom <= top) continue;
    return itemTop <= top ? { scrollTop, key, offset: itemTop - top } : undefined;
  }
  return undefined;
}

/** Puts the view back on what it was held to, where the list's items have moved, and holds anew. */
function settle(
  list: HTMLElement,
  scroller: HTMLElement,
  keyOf: WeakMap<Element, string>,
  anchor: { current: Anchor | undefined },
): void {
  const held = anchor.current?.scrollTop === scroller.scrollTop ? anchor.current : undefined;
  const element = held?.key && [...list.children].find((each) => keyOf.get(each) === held.key);
  if (held && held.key === undefined) scroller.scrollTop = scroller.scrollHeight;
  else if (held?.key && element) {
    const offset = element.getBoundingClientRect().top - scroller.getBoundingClientRect().top;
    if (Math.abs(offset - held.offset) >= 1) scroller.scrollTop += offset - held.offset;
  }
  anchor.current = anchorAt(list, scroller, keyOf);
}

/**
 * Draws only the items of a list that are near the view of the element that scrolls it, and keeps
 * the others' room with spacers. Items are measured once drawn, and their heights are kept by key,
 * so that new data moves nothing. The first and the last item, and the neighbours of the one that
 * holds the focus, are always drawn, so that the keyboard reaches every item in order.
 *
 * Spread `listProps` on the element whose children are the drawn items and spacers, in order.
 */
export function useWindowed(keys: readonly string[], estimate: number) {
  const listRef = useRef<HTMLDivElement>(null);
  const heights = useRef(new Map<string, number>()).current;
  const elements = useRef(new WeakMap<Element, string>()).current;
  const anchor = useRef<Anchor | undefined>(undefined);
  const [view, setView] = useState({ from: 0, to: 0 });
  const [focused, setFocused] = useState<string | undefined>(undefined);
  const [measures, setMeasures] = useState(0);
  const [gap, setGap] = useState(0);

  // biome-ignore lint/correctness/useExhaustiveDependencies: `measures` says that heights changed
  const tops = useMemo(() => {
    // Items not yet drawn are taken to be as high as those drawn so far, on average.
    const measured = [...heights.values()];
    const guess = measured.length ? measured.reduce((a, b) => a + b) / measured.length : estimate;
    return topsOf(
      keys.map((key) => heights.get(key) ?? guess),
      gap,
    );
  }, [keys, estimate, gap, measures]);

  const focusIndex = focused === undefined ? -1 : keys.indexOf(focused);
  const kept = [0, keys.length - 1, focusIndex - 1, focusIndex, focusIndex + 1];
  const spans = spansToDraw(tops, gap, view.from - OVERSCAN, view.to + OVERSCAN, kept);
  const spacers = spacersOf(tops, gap, spans);

  // Following the view, and measuring what is drawn.
  const sizes = useRef<ResizeObserver>(undefined);
  useLayoutEffect(() => {
    const list = listRef.current;
    if (!list) return;
    const scroller = scrollerOf(list);
    setGap(Number.parseFloat(getComputedStyle(list).rowGap) || 0);
    let frame = 0;
    const follow = () => {
      cancelAnimationFrame(frame);
      frame = requestAnimationFrame(() => {
        anchor.current = anchorAt(list, scroller, elements);
        const next = viewOf(list, scroller);
        setView((last) => (last.from === next.from && last.to === next.to ? last : next));
      });
    };
    sizes.current = new ResizeObserver((entries) => {
      let changed = false;
      for (const { target } of entries) {
        const key = elements.get(target);
        if (!target.isConnected) {
          sizes.current?.unobserve(target);
          continue;
        }
        const height = target.getBoundingClientRect().height;
        if (key === undefined || Math.abs((heights.get(key) ?? -1) - height) < 0.5) continue;
        heights.set(key, height);
        changed = true;
      }
      if (changed) setMeasures((count) => count + 1);
      follow();
    });
    sizes.current.observe(scroller);
    scroller.addEventListener("scroll", follow, { passive: true });
    const own = () => settle(list, scroller, elements, anchor);
    const neighbours = settlers.get(scroller) ?? new Set();
    settlers.set(scroller, neighbours.add(own));
    follow();
    return () => {
      neighbours.delete(own);
      cancelAnimationFrame(frame);
      sizes.current?.disconnect();
      scroller.removeEventListener("scroll", follow);
    };
  }, [elements, heights]);

  // After each drawing: the drawn elements are known by their keys and measured, and the view is
  // put back where it was on the item at its top, which measures and new data may have moved.
  useLayoutEffect(() => {
    const list = listRef.current;
    if (!list) return;
    const scroller = scrollerOf(list);
    const drawn = spans.flatMap(({ start, end }) => keys.slice(start, end));
    const items = [...list.children].filter((element) => !element.hasAttribute("data-spacer"));
    items.forEach((element, index) => {
      elements.set(element, drawn[index] ?? "");
      sizes.current?.observe(element);
    });
    settle(list, scroller, elements, anchor);
    // A list above this one may have moved it, and one below may have to follow.
    for (const other of settlers.get(scroller) ?? []) other();
  });

  const listProps = {
    ref: listRef,
    onFocusIn(event: FocusEvent) {
      const item = [...(listRef.current?.children ?? [])].find((each) =>
        each.contains(event.target as Node),
      );
      setFocused(item && elements.get(item));
    },
    onFocusOut(event: FocusEvent) {
      if (!listRef.current?.contains(event.relatedTarget as Node | null)) setFocused(undefined);
    },
  };
  return { listProps, spans, spacers };
}
