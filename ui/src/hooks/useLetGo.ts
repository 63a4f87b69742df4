import { useLayoutEffect, useState } from "preact/hooks";

const NONE: readonly string[] = [];

/**
 * The names of the saved secrets that the user let go, for the next save to remove. They are
 * forgotten whenever `saved` changes, as it does once a save has removed them, so that none is left
 * to count as a change. Values are compared as JSON, as a fresh but equal copy changes nothing.
 */
export function useLetGo(saved: unknown) {
  const [names, setNames] = useState(NONE);
  const savedJson = JSON.stringify(saved);
  // biome-ignore lint/correctness/useExhaustiveDependencies: an equal copy must keep the marks
  useLayoutEffect(() => setNames(NONE), [savedJson]);
  return {
    has: (name: string) => names.includes(name),
    add: (name: string) => setNames((current) => [...current, name]),
  };
}
