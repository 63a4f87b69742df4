import { type ComponentChildren, createPortal, type HTMLAttributes } from "preact";
import { useRef } from "preact/hooks";
import { useFocusTrap } from "../hooks/useFocusTrap";
import { classes } from "../lib/classes";
import "./Dialog.css";
import { DIALOG_LAYER_ID } from "./DialogLayer";

type Props = Pick<HTMLAttributes, "aria-label" | "aria-labelledby" | "aria-describedby"> & {
  role?: "dialog" | "alertdialog";
  backdropClass?: string;
  panelClass?: string;
  /** Called for Escape and for a press on the backdrop. */
  onClose: () => void;
  children: ComponentChildren;
};

/** A modal panel, open for as long as it is rendered. Its first control takes the focus. */
export function Dialog({ role = "dialog", backdropClass, panelClass, onClose, ...panel }: Props) {
  const panelRef = useRef<HTMLDivElement>(null);
  useFocusTrap(panelRef, onClose);

  function closeOnOwnPress(event: MouseEvent) {
    if (event.target !== event.currentTarget) return;
    // The press would otherwise take the focus from the element that gets it back.
    event.preventDefault();
    onClose();
  }

  return createPortal(
    // biome-ignore lint/a11y/noStaticElementInteractions: Escape does the same for the keyboard
    <div class={classes("dialog-backdrop", backdropClass)} onMouseDown={closeOnOwnPress}>
      <div
        ref={panelRef}
        class={classes("dialog-panel stack", panelClass)}
        {...{ role, "aria-modal": true, ...panel }}
      />
    </div>,
    document.getElementById(DIALOG_LAYER_ID) ?? document.body,
  );
}
