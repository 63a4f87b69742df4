import type { RefObject } from "preact";
import { useLayoutEffect, useRef } from "preact/hooks";

const FOCUSABLE =
  ":is(button, input, select, textarea, [href], [tabindex]):not(:disabled, [tabindex='-1'])";

function focusablesIn(panel: HTMLElement): HTMLElement[] {
  const candidates = [...panel.querySelectorAll<HTMLElement>(FOCUSABLE)];
  return candidates.filter((element) => element.getClientRects().length > 0);
}

/** Where Tab goes among `count` elements from `current` (-1: from none of them); -1: nowhere. */
export function nextFocusIndex(count: number, current: number, backwards: boolean): number {
  if (count === 0) return -1;
  if (current < 0) return backwards ? count - 1 : 0;
  return (current + (backwards ? count - 1 : 1)) % count;
}

/**
 * Moves the focus to the panel's first control, keeps Tab inside the panel, and gives the focus
 * back when the component goes away.
 */
export function useFocusTrap(panelRef: RefObject<HTMLElement | null>, onEscape: () => void): void {
  const latestOnEscape = useRef(onEscape);
  latestOnEscape.current = onEscape;

  useLayoutEffect(() => {
    const panel = panelRef.current;
    if (!panel) return;
    const opener = document.activeElement;
    focusablesIn(panel)[0]?.focus();

    const onKeyDown = (event: KeyboardEvent) => {
      if (event.key === "Escape") latestOnEscape.current();
      // WebKitGTK gives Shift+Tab no key name, only the code.
      if (event.key !== "Tab" && event.code !== "Tab") return;
      const elements = focusablesIn(panel);
      const current = elements.indexOf(document.activeElement as HTMLElement);
      const next = elements[nextFocusIndex(elements.length, current, event.shiftKey)];
      if (!next) return;
      event.preventDefault();
      next.focus({ focusVisible: true });
    };

    document.addEventListener("keydown", onKeyDown);
    return () => {
      document.removeEventListener("keydown", onKeyDown);
      if (opener instanceof HTMLElement && opener.isConnected) opener.focus();
    };
  }, [panelRef]);
}
