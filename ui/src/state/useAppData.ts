import { type Dispatch, type StateUpdater, useLayoutEffect, useMemo, useState } from "preact/hooks";
import { api, onDockChanged, onTasksChanged } from "../bridge";
import { coalesce } from "../lib/coalesce";
import { errorText } from "../lib/format";
import type { AppData } from "../model";
import type { ShowToast } from "./useToast";

export type SetData = Dispatch<StateUpdater<AppData | undefined>>;

/** The page's one copy of the back end's data. Every answer replaces it whole; the last wins. */
export function useAppData(showToast: ShowToast) {
  const [data, setData] = useState<AppData>();
  const [loadError, setLoadError] = useState<string>();

  const reloadState = useMemo(
    () =>
      coalesce(async () => {
        // An idle view takes a whole frame to start drawing again; let it while the data travels.
        requestAnimationFrame(() => {});
        try {
          setData(await api.getState());
          setLoadError(undefined);
        } catch (error) {
          console.error("Failed to load state", error);
          setLoadError(errorText(error));
          showToast(`Could not refresh Orvi: ${errorText(error)}`);
        }
      }),
    [showToast],
  );

  // Subscribing comes first, so that no change falls between the load and the subscription.
  useLayoutEffect(() => {
    const unsubscribe = [onTasksChanged(reloadState), onDockChanged(reloadState)];
    reloadState();
    return () => {
      for (const each of unsubscribe) each();
    };
  }, [reloadState]);

  return { data, setData, loadError, reloadState };
}
