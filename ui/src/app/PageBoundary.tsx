import type { ComponentChildren } from "preact";
import { useEffect, useState } from "preact/hooks";
import { onDockChanged, onTasksChanged } from "../bridge";
import { ErrorBoundary } from "../components/ErrorBoundary";

/**
 * The boundary around the whole page, for what throws outside the views' own: the dialog, the
 * toast, the root view itself. Like theirs, it tries again when the back end has new data, which
 * the page then loads afresh. The children are given once, so a change redraws only this.
 */
export function PageBoundary({ children }: { children: ComponentChildren }) {
  const [changes, setChanges] = useState(0);

  useEffect(() => {
    const count = () => setChanges((seen) => seen + 1);
    const unsubscribe = [onTasksChanged(count), onDockChanged(count)];
    return () => {
      for (const each of unsubscribe) each();
    };
  }, []);

  return (
    <ErrorBoundary what="Orvi" retryOn={changes}>
      {children}
    </ErrorBoundary>
  );
}
