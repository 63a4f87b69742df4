import type { ComponentChild } from "preact";
import { useLayoutEffect, useRef, useState } from "preact/hooks";
import { Button } from "./Button";

type Props = {
  question: string;
  confirmLabel: string;
  onConfirm: () => void;
  /** Draws the button that raises the question. */
  children: (ask: () => void) => ComponentChild;
};

/** A destructive button that turns into its own question. The focus follows it there and back. */
export function InlineConfirm({ question, confirmLabel, onConfirm, children }: Props) {
  const [asking, setAsking] = useState<boolean>();
  const row = useRef<HTMLDivElement>(null);

  useLayoutEffect(() => {
    if (asking !== undefined) row.current?.querySelector<HTMLElement>("button:last-child")?.focus();
  }, [asking]);

  return (
    <div ref={row} class="row">
      {asking ? (
        <>
          <span class="hint error">{question}</span>
          <Button small variant="danger" onClick={onConfirm}>
            {confirmLabel}
          </Button>
          <Button small variant="ghost" onClick={() => setAsking(false)}>
            Cancel
          </Button>
        </>
      ) : (
        children(() => setAsking(true))
      )}
    </div>
  );
}
