import { useEffect, useMemo } from "preact/hooks";

export type Generation = {
  /** Disowns all earlier requests. The returned function tells if this one is still the latest. */
  begin(): () => boolean;
  disown(): void;
};

/** Lets only the latest of overlapping requests change a component, and none once it is gone. */
export function useGeneration(): Generation {
  const generation = useMemo(() => {
    let latest = 0;
    return {
      begin() {
        const own = ++latest;
        return () => own === latest;
      },
      disown() {
        latest++;
      },
    };
  }, []);
  useEffect(() => generation.disown, [generation]);
  return generation;
}
