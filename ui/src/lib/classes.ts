/** Joins class names, skipping those whose condition failed: `classes("tab", on && "active")`. */
export function classes(...names: (string | false | null | undefined)[]): string {
  return names.filter(Boolean).join(" ");
}

/** `prefix-value` as one class name, even when the value comes from outside and holds blanks. */
export function variantClass(prefix: string, value: string): string {
  return `${prefix}-${value.replace(/\s/g, "_")}`;
}
