import { useId } from "preact/hooks";
import { Button } from "./Button";
import { Dialog } from "./Dialog";

export type Question = {
  title: string;
  /** A function is asked again at each drawing, for a number that may change while it is open. */
  message: string | (() => string);
  confirmLabel?: string;
  cancelLabel?: string;
  danger?: boolean;
};

type Props = Question & {
  onConfirm: () => void;
  onCancel: () => void;
};

export function ConfirmDialog({
  title,
  message,
  confirmLabel = "Confirm",
  cancelLabel = "Cancel",
  danger = true,
  onConfirm,
  onCancel,
}: Props) {
  const id = useId();
  return (
    <Dialog
      role="alertdialog"
      backdropClass="confirm-backdrop"
      panelClass="confirm-panel"
      aria-labelledby={`${id}-title`}
      aria-describedby={`${id}-message`}
      onClose={onCancel}
    >
      <h2 id={`${id}-title`} class="dialog-title confirm-title">
        {title}
      </h2>
      <p id={`${id}-message`} class="confirm-message">
        {typeof message === "function" ? message() : message}
      </p>
      <div class="dialog-actions confirm-actions">
        <Button variant="ghost" onClick={onCancel}>
          {cancelLabel}
        </Button>
        <Button variant={danger ? "danger" : undefined} onClick={onConfirm}>
          {confirmLabel}
        </Button>
      </div>
    </Dialog>
  );
}
