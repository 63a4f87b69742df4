import type { ComponentChildren } from "preact";

/** A failure, announced when it appears. Renders nothing without one. */
export function ErrorLine({ children }: { children: ComponentChildren }) {
  if (!children) return null;
  return (
    <p class="hint error" role="alert">
      {children}
    </p>
  );
}
