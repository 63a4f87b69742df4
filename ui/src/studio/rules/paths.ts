import type { ModuleVariable } from "../../model";

const COMMON_PATHS = ["title", "body", "priority", "channel", "dueAt", "meta"];

export function isValidPath(path: string): boolean {
  return path.split(".").every((segment) => segment.trim() !== "");
}

/** The payload paths that every task has, then those that connectors declare. */
export function pathSuggestions(variables: Pick<ModuleVariable, "path">[]): string[] {
  const declared = variables.map(({ path }) => path.trim().replace(/^payload\./, ""));
  const paths = new Set([...COMMON_PATHS, ...declared.filter(Boolean)]);
  return [...paths].map((path) => `payload.${path}`);
}
