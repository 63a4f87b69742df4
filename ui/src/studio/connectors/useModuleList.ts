import { useCallback, useLayoutEffect, useState } from "preact/hooks";
import { api, onModulesChanged } from "../../bridge";
import { useGeneration } from "../../hooks/useGeneration";
import { errorText } from "../../lib/format";
import type { ModuleSummary } from "../../model";

export type ModuleList = ReturnType<typeof useModuleList>;

/** The installed module instances, kept current. A failed reload keeps the last list. */
export function useModuleList() {
  const [modules, setModules] = useState<ModuleSummary[]>();
  const [loadError, setLoadError] = useState("");
  const [listenError, setListenError] = useState("");
  const generation = useGeneration();

  const refresh = useCallback(async () => {
    const isLatest = generation.begin();
    try {
      const answer = await api.modulesList();
      if (!isLatest()) return;
      setModules(answer);
      setLoadError("");
    } catch (error) {
      if (isLatest()) setLoadError(errorText(error));
    }
  }, [generation]);

  useLayoutEffect(() => {
    const unsubscribe = onModulesChanged(refresh, (error) => setListenError(errorText(error)));
    refresh();
    return unsubscribe;
  }, [refresh]);

  return {
    modules: modules ?? [],
    loaded: modules !== undefined,
    loadError,
    listenError,
    refresh,
    /** Takes the list that a command answered. */
    replace: (answer: ModuleSummary[]) => setModules(answer),
  };
}
