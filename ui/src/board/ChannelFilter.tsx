import { useEffect } from "preact/hooks";
import { useRoving } from "../hooks/useRoving";
import { classes } from "../lib/classes";
import type { FilterOption } from "./arrange";
import "./ChannelFilter.css";

type Props = {
  options: FilterOption[];
  selected: string;
  onChange: (id: string) => void;
};

/** A mouse wheel has no sideways motion, so its turning moves the row. */
function scrollSideways(event: WheelEvent & { currentTarget: HTMLElement }) {
  event.currentTarget.scrollLeft += event.deltaY;
}

export function ChannelFilter({ options, selected, onChange }: Props) {
  const ids = options.map((option) => option.id);
  const { rowRef, itemProps } = useRoving(ids, selected, onChange);
  const selectedIndex = ids.indexOf(selected);

  useEffect(() => {
    rowRef.current?.children[selectedIndex]?.scrollIntoView({
      block: "nearest",
      inline: "nearest",
    });
  }, [rowRef, selectedIndex]);

  return (
    // biome-ignore lint/a11y/useSemanticElements: a fieldset scrolls unreliably
    <div
      ref={rowRef}
      class="channel-filters"
      role="group"
      aria-label="Filter tasks by channel"
      onWheel={scrollSideways}
    >
      {options.map(({ id, label, count }) => (
        <button
          key={id}
          type="button"
          class={classes("channel-filter", id === selected && "active")}
          aria-pressed={id === selected}
          {...itemProps(id)}
        >
          <span class="truncate" dir="auto">
            {label}
          </span>{" "}
          <span class="channel-filter-count count">{count}</span>
        </button>
      ))}
    </div>
  );
}
