import { useCallback, useState } from "preact/hooks";
import { api } from "../../../bridge";
import { useGeneration } from "../../../hooks/useGeneration";
import { errorText } from "../../../lib/format";

type FetchState = { fetching?: boolean; error?: string };

/** Asks an endpoint for its models. After `disown`, the answer under way changes nothing. */
export function useModelFetch() {
  const generation = useGeneration();
  const [state, setState] = useState<FetchState>({});

  const disown = useCallback(() => {
    generation.disown();
    setState({});
  }, [generation]);

  async function start(baseUrl: string, apiKey: string, onModels: (models: string[]) => void) {
    const isLatest = generation.begin();
    setState({ fetching: true });
    try {
      const models = await api.fetchAiModels(baseUrl.trim(), apiKey.trim());
      if (!isLatest()) return;
      if (models.length > 0) onModels(models);
      setState(models.length > 0 ? {} : { error: "No models returned by endpoint" });
    } catch (error) {
      console.error("[fetchAiModels] error:", errorText(error));
      if (isLatest()) setState({ error: errorText(error) });
    }
  }

  /** Tells why no fetch is made, as a failed one would. */
  function refuse(error: string) {
    generation.disown();
    setState({ error });
  }

  return { ...state, start, refuse, disown };
}
