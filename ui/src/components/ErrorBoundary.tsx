import type { ComponentChildren } from "preact";
import { useErrorBoundary, useLayoutEffect } from "preact/hooks";
import { errorText } from "../lib/format";
import "./ErrorBoundary.css";

type Props = {
  /** What fails, as the start of a sentence: "The board", "This task". */
  what: string;
  /** The views are drawn again whenever this changes, such as with a new copy of the data. */
  retryOn: unknown;
  children: ComponentChildren;
};

/**
 * Keeps a view that throws to its own place: it shows the error there, and the rest of the page
 * goes on.
 */
export function ErrorBoundary({ what, retryOn, children }: Props) {
  const [error, retry] = useErrorBoundary((caught) => console.error(`${what} failed`, caught));

  // biome-ignore lint/correctness/useExhaustiveDependencies: only new input is worth a retry
  useLayoutEffect(() => {
    if (error !== undefined) retry();
  }, [retryOn]);

  if (error === undefined) return <>{children}</>;
  return (
    <p class="hint error view-error" role="alert">
      {what} could not be shown: {errorText(error)}
    </p>
  );
}
