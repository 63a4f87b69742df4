import { useEffect, useState } from "preact/hooks";
import { api } from "../../bridge";
import { Button } from "../../components/Button";
import { ErrorLine } from "../../components/ErrorLine";
import { PanelCard } from "../../components/PanelCard";
import { useBusy } from "../../hooks/useBusy";
import { useDraft } from "../../hooks/useDraft";
import { DEFAULT_SETTINGS } from "../../lib/vocabulary";
import type { ShortcutStatus } from "../../model";
import { displayKeys } from "./accelerator";
import type { CardProps } from "./cardProps";
import { LiveStatus } from "./LiveStatus";
import { ShortcutRecorder } from "./ShortcutRecorder";

type Props = CardProps & {
  error: string;
  onError: (error: string) => void;
};

function describe(status: ShortcutStatus | undefined): string {
  if (status?.registered) return `Active globally · ${displayKeys(status.shortcut).join("+")}`;
  return status?.error ? `Not registered: ${status.error}` : "Checking registration…";
}

export function ShortcutCard({ settings: { toggleShortcut }, operations, error, onError }: Props) {
  const [draft, setDraft] = useDraft(toggleShortcut);
  const [status, setStatus] = useState<ShortcutStatus>();
  const [saving, runSave] = useBusy();
  const shortcut = draft.trim();
  // The stored text too can be saved when it is not in force, as after a restore.
  const saved = shortcut === toggleShortcut && status?.registered !== false;

  const refreshStatus = () => api.shortcutStatus().then(setStatus, console.error);

  // biome-ignore lint/correctness/useExhaustiveDependencies: the status is that of the saved text
  useEffect(() => {
    onError("");
    refreshStatus();
  }, [toggleShortcut]);

  async function save() {
    onError("");
    const outcome = await operations.changeShortcut(shortcut);
    if (!outcome.ok) onError(outcome.error);
    await refreshStatus();
  }

  return (
    <PanelCard class="shortcut-card" icon="bolt" title="Global shortcut">
      <p class="tab-copy">
        Toggle Orvi from anywhere on your computer — even while it is collapsed to the tray or
        minimised.
      </p>
      <LiveStatus ok={status?.registered === true} bad={status !== undefined}>
        {describe(status)}
      </LiveStatus>
      <ShortcutRecorder
        shortcut={draft || DEFAULT_SETTINGS.toggleShortcut}
        onStart={() => onError("")}
        onRecorded={setDraft}
      />
      <div class="save-row">
        <Button
          variant="primary"
          disabled={!shortcut || saved || saving}
          onClick={() => runSave(save)}
        >
          {saving ? "Saving…" : "Save shortcut"}
        </Button>
        <p class="hint">Click the keys to record a new one. Use Ctrl / Alt + a key, or F1–F24.</p>
      </div>
      <ErrorLine>{error}</ErrorLine>
    </PanelCard>
  );
}
