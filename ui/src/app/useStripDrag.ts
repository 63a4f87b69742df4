import { useRef } from "preact/hooks";
import { api } from "../bridge";

const DRAG_DISTANCE = 6;
/** The release that ends a drag also makes a click, which arrives within this time. */
const CLICK_GUARD = 300;

export type StripHandlers = {
  onExpand: () => void;
  onDockEdge: (edge: string) => void;
  onError: (error: unknown) => void;
};

/** The pointer handlers that tell a click on the strip from a drag to another edge. */
export function useStripDrag({ onExpand, onDockEdge, onError }: StripHandlers) {
  const start = useRef<{ x: number; y: number } | undefined>(undefined);
  const dragging = useRef(false);

  async function drag() {
    dragging.current = true;
    try {
      const edge = await api.startTrayDrag();
      if (edge) onDockEdge(edge);
    } catch (error) {
      onError(error);
    }
    start.current = undefined;
    setTimeout(() => {
      dragging.current = false;
    }, CLICK_GUARD);
  }

  return {
    onPointerDown(event: PointerEvent & { currentTarget: HTMLElement }) {
      if (event.button !== 0) return;
      start.current = { x: event.screenX, y: event.screenY };
      // The strip is so thin that the first move may already be outside it.
      event.currentTarget.setPointerCapture(event.pointerId);
    },
    onPointerMove({ screenX, screenY }: PointerEvent) {
      if (!start.current || dragging.current) return;
      const distance = Math.hypot(screenX - start.current.x, screenY - start.current.y);
      if (distance >= DRAG_DISTANCE) drag();
    },
    onPointerUp() {
      start.current = undefined;
    },
    onClick() {
      if (!dragging.current) onExpand();
    },
  };
}
