/** Joins class names, skipping those whose condition failed: `classes("tab", on && "active")`. */
export function classes(...names: (string | false | null | undefined)[]): string {
  return names.filter(Boolean).join(" ");
}
