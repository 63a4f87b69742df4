import { useRef } from "preact/hooks";

function indexAfterKey(key: string, index: number, count: number): number | undefined {
  switch (key) {
    case "ArrowLeft":
      return (index - 1 + count) % count;
    case "ArrowRight":
      return (index + 1) % count;
    case "Home":
      return 0;
    case "End":
      return count - 1;
    default:
      return undefined;
  }
}

/**
 * Makes a row of buttons one tab stop in which the arrow keys, Home and End select and focus.
 * Put `rowRef` on the element whose children are the buttons, and `itemProps` on each button.
 */
export function useRoving<Id>(ids: readonly Id[], selected: Id, onSelect: (id: Id) => void) {
  const rowRef = useRef<HTMLDivElement>(null);

  const itemProps = (id: Id) => ({
    tabIndex: id === selected ? 0 : -1,
    onClick: () => onSelect(id),
    onKeyDown(event: KeyboardEvent) {
      const index = indexAfterKey(event.key, ids.indexOf(id), ids.length);
      if (index === undefined) return;
      event.preventDefault();
      onSelect(ids[index] ?? id);
      rowRef.current?.querySelectorAll("button")[index]?.focus({ focusVisible: true });
    },
  });

  return { rowRef, itemProps };
}
