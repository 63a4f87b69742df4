import { useCallback, useRef, useState } from "preact/hooks";
import type { Confirm } from "../components/useConfirm";

export type ReportDirty = (editorId: string, dirty: boolean) => void;

/** Switches between the board and the studio, and asks before unsaved rule edits are lost. */
export function useView(confirm: Confirm) {
  const [view, setView] = useState<"board" | "sources">("board");
  const dirtyEditors = useRef(new Set<string>());

  const reportDirty = useCallback<ReportDirty>((editorId, dirty) => {
    if (dirty) dirtyEditors.current.add(editorId);
    else dirtyEditors.current.delete(editorId);
  }, []);

  const openStudio = useCallback(() => setView("sources"), []);

  const leaveStudio = useCallback(() => {
    if (dirtyEditors.current.size === 0) return setView("board");
    confirm(
      {
        title: "Discard rule changes?",
        message: "You have unsaved rule edits in the automation studio. Leaving now discards them.",
        confirmLabel: "Discard changes",
      },
      () => setView("board"),
    );
  }, [confirm]);

  return { inStudio: view === "sources", openStudio, leaveStudio, reportDirty };
}
