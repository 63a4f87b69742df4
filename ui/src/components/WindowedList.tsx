import type { VNode } from "preact";
import { useMemo } from "preact/hooks";
import { useWindowed } from "../hooks/useWindowed";
import "./WindowedList.css";

type Props<Item> = {
  items: readonly Item[];
  keyOf: (item: Item) => string;
  /** The height of an item, in pixels, until one has been drawn. */
  estimate: number;
  children: (item: Item) => VNode;
};

/** A column of items of which only those near the view are drawn. */
export function WindowedList<Item>({ items, keyOf, estimate, children }: Props<Item>) {
  const keys = useMemo(() => items.map(keyOf), [items, keyOf]);
  const { listProps, spans, spacers } = useWindowed(keys, estimate);
  const spacer = (height: number | undefined, key: string) =>
    height !== undefined && (
      <div key={key} class="windowed-spacer" data-spacer style={{ height: `${height}px` }} />
    );

  return (
    <div class="windowed" {...listProps}>
      {/* One flat list, so that an item keeps its element when the spans change. */}
      {[
        ...spans.flatMap(({ start, end }, index) => [
          spacer(spacers[index], `spacer-${index}`),
          ...items.slice(start, end).map(children),
        ]),
        spacer(spacers.at(-1), "spacer-end"),
      ]}
    </div>
  );
}
