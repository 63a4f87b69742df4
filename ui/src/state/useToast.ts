import { useCallback, useEffect, useState } from "preact/hooks";
import { onNotify } from "../bridge";

const TOAST_DURATION = 2400;

export type ShowToast = (text: string) => void;

/** The one passing message, fed by the page itself and by the back end's notifications. */
export function useToast(): [text: string | undefined, showToast: ShowToast] {
  // An object, so that the same text shown again restarts the timer.
  const [toast, setToast] = useState<{ text: string }>();

  const showToast = useCallback((text: string) => {
    if (text) setToast({ text });
  }, []);

  useEffect(() => {
    if (!toast) return;
    const timer = setTimeout(() => setToast(undefined), TOAST_DURATION);
    return () => clearTimeout(timer);
  }, [toast]);

  useEffect(() => onNotify(showToast), [showToast]);

  return [toast?.text, showToast];
}
