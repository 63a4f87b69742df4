import { useEffect, useRef } from "preact/hooks";
import { formatShortcut } from "../lib/format";
import { readStored, writeStored } from "../lib/storage";
import { DEFAULT_SETTINGS } from "../lib/vocabulary";
import type { Settings } from "../model";
import type { ShowToast } from "../state/useToast";

/** Tells a new user about the global shortcut, once per installation. */
export function useShortcutHint(settings: Settings | undefined, showToast: ShowToast): void {
  const considered = useRef(false);

  useEffect(() => {
    if (!settings || considered.current) return;
    considered.current = true;
    if (readStored("orvi-shortcut-hint-shown") !== null) return;

    const shortcut = formatShortcut(settings.toggleShortcut || DEFAULT_SETTINGS.toggleShortcut);
    showToast(`Press ${shortcut} to open Orvi from anywhere`);
    writeStored("orvi-shortcut-hint-shown", "1");
  }, [settings, showToast]);
}
