import { useEffect, useState } from "preact/hooks";
import { api } from "../../bridge";
import { useGeneration } from "../../hooks/useGeneration";
import { isolate } from "../../lib/format";
import { readStored, writeStored } from "../../lib/storage";
import type { ModuleUpdate } from "../../model";
import { DEFAULT_INDEX_URL } from "./moduleIndex";
import { useAttempt } from "./useAttempt";
import type { ModuleList } from "./useModuleList";

export type Updates = ReturnType<typeof useUpdates>;

/** The index address and the updates found there. The first check runs unasked, and quietly. */
export function useUpdates(list: ModuleList, setError: (text: string) => void) {
  const [storedUrl] = useState(() => readStored("orvi-module-index") ?? DEFAULT_INDEX_URL);
  const [urlText, setUrlText] = useState(storedUrl);
  const [found, setFound] = useState<ModuleUpdate[]>([]);
  const [status, setStatus] = useState("");
  const [checking, attempt] = useAttempt(setError);
  const quietCheck = useGeneration();
  const indexUrl = urlText.trim();

  useEffect(() => {
    if (!storedUrl.trim()) return;
    const isWanted = quietCheck.begin();
    api.checkModuleUpdates(storedUrl.trim()).then(
      (updates) => isWanted() && setFound(updates),
      () => {},
    );
  }, [storedUrl, quietCheck]);

  /** Forgets the updates that were found. */
  function reset(newStatus = "") {
    quietCheck.disown();
    setFound([]);
    setStatus(newStatus);
  }

  return {
    urlText,
    indexUrl,
    status,
    checking,
    reset,
    available: found.filter((update) =>
      list.modules.some(({ id, version }) => id === update.id && version === update.currentVersion),
    ),

    editUrl(text: string) {
      setUrlText(text);
      reset();
    },

    check: () =>
      attempt(async () => {
        writeStored("orvi-module-index", indexUrl);
        reset();
        const updates = await api.checkModuleUpdates(indexUrl);
        setFound(updates);
        if (updates.length === 0) setStatus("No updates available for installed modules.");
      }),

    apply: (update: ModuleUpdate) =>
      attempt(async () => {
        const { name, version, enabled } = await api
          .applyModuleUpdate(update.id, update.url, update.sha256)
          .finally(list.refresh);
        const advice = enabled ? "" : " It is disabled; enable it when ready.";
        setStatus(`${isolate(name)} updated to v${version}.${advice}`);
        setFound((updates) => updates.filter((other) => other !== update));
      }),
  };
}
