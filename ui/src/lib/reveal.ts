/** A `ref` for an element that may appear out of sight, far from the control that caused it. */
export function reveal(element: Element | null): void {
  // A ref is set before the element's siblings have their final places.
  if (element) queueMicrotask(() => element.scrollIntoView({ block: "nearest" }));
}
