import type { ComponentChild } from "preact";
import { useCallback, useState } from "preact/hooks";
import { ConfirmDialog, type Question } from "./ConfirmDialog";

export type Confirm = (question: Question, onConfirm: () => void) => void;

/** `confirm` asks before an action, in the `dialog` that the caller renders. */
export function useConfirm(): [dialog: ComponentChild, confirm: Confirm] {
  const [pending, setPending] = useState<{ question: Question; onConfirm: () => void }>();
  const confirm = useCallback<Confirm>(
    (question, onConfirm) => setPending({ question, onConfirm }),
    [],
  );

  const dialog = pending && (
    <ConfirmDialog
      {...pending.question}
      onCancel={() => setPending(undefined)}
      onConfirm={() => {
        setPending(undefined);
        pending.onConfirm();
      }}
    />
  );
  return [dialog, confirm];
}
