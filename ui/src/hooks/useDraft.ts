import { type Dispatch, type StateUpdater, useLayoutEffect, useState } from "preact/hooks";
import { copyJson } from "../lib/json";

/**
 * An editable copy of a saved value, which starts again from that value whenever it changes.
 * Values are compared as JSON, so a fresh but equal copy from the back end keeps the edits.
 */
export function useDraft<T>(saved: T): [T, Dispatch<StateUpdater<T>>] {
  const [draft, setDraft] = useState(saved);
  const savedJson = JSON.stringify(saved);
  // biome-ignore lint/correctness/useExhaustiveDependencies: an equal copy must keep the edits
  useLayoutEffect(() => setDraft(copyJson(saved)), [savedJson]);
  return [draft, setDraft];
}
