import { useLayoutEffect, useRef } from "preact/hooks";
import { IconButton } from "../../components/IconButton";

export type Order = {
  index: number;
  count: number;
  onMove: (target: number) => void;
};

export function RuleOrder({ index, count, onMove }: Order) {
  const pressed = useRef<HTMLButtonElement | null>(null);

  // A card that moves loses the focus, and at either end its arrow is disabled.
  // biome-ignore lint/correctness/useExhaustiveDependencies: runs when the card has moved
  useLayoutEffect(() => {
    const arrow = pressed.current;
    pressed.current = null;
    const other = arrow?.parentElement?.querySelector<HTMLElement>("button:enabled");
    (arrow?.disabled ? other : arrow)?.focus();
  }, [index]);

  const moveTo = (target: number) => (event: { currentTarget: HTMLButtonElement }) => {
    pressed.current = event.currentTarget;
    onMove(target);
  };

  return (
    <fieldset class="rule-order" aria-label={`Rule ${index + 1} of ${count}`}>
      <span class="rule-rank count">#{index + 1}</span>
      <IconButton
        tiny
        class="order-btn"
        icon="chevronUp"
        title="Move up (runs earlier)"
        label="Move rule up"
        disabled={index === 0}
        onClick={moveTo(index - 1)}
      />
      <IconButton
        tiny
        class="order-btn"
        icon="chevronDown"
        title="Move down (runs later)"
        label="Move rule down"
        disabled={index === count - 1}
        onClick={moveTo(index + 1)}
      />
    </fieldset>
  );
}
