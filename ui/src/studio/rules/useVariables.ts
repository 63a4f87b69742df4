import { useEffect, useState } from "preact/hooks";
import { api } from "../../bridge";
import { useGeneration } from "../../hooks/useGeneration";
import type { ModuleVariable } from "../../model";

/** What the connectors that feed a source say about their payloads; none if that is not known. */
export function useVariables(sourceId: string | null | undefined): ModuleVariable[] {
  const [variables, setVariables] = useState<ModuleVariable[]>([]);
  const generation = useGeneration();

  useEffect(() => {
    const isLatest = generation.begin();
    setVariables([]);
    if (!sourceId) return;
    api.modulesList().then((modules) => {
      const feeding = modules.filter(({ channelId }) => channelId === sourceId);
      if (isLatest()) setVariables(feeding.flatMap((module) => module.variables));
    }, console.error);
  }, [sourceId, generation]);

  return variables;
}
