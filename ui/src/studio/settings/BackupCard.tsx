import { useState } from "preact/hooks";
import { api } from "../../bridge";
import { download } from "../../bridge/download";
import { Button } from "../../components/Button";
import { FileButton } from "../../components/FileButton";
import { PanelCard } from "../../components/PanelCard";
import { useConfirm } from "../../components/useConfirm";
import { useBusy } from "../../hooks/useBusy";
import { classes } from "../../lib/classes";
import { errorText } from "../../lib/format";
import type { AppData } from "../../model";

const RESTORE_QUESTION = {
  title: "Restore backup?",
  message: "This replaces your current Orvi data. Export a backup first if you want to keep it.",
  confirmLabel: "Restore backup",
};

async function exportBackup(): Promise<string> {
  const date = new Date().toISOString().slice(0, 10);
  await download(`orvi-backup-${date}.json`, await api.exportData());
  return "Backup downloaded";
}

export function BackupCard({ onRestored }: { onRestored: (data: AppData) => void }) {
  const [exporting, runExport] = useBusy();
  const [importing, runImport] = useBusy();
  const [result, setResult] = useState<{ text: string; failed?: boolean }>();
  const [dialog, confirm] = useConfirm();
  const busy = exporting || importing;

  async function importBackup(file: File): Promise<string> {
    const data = await api.importData(await file.text());
    onRestored(data);
    const { tasks, sources, rules } = data;
    return `Restored · ${tasks.length} tasks, ${sources.length} sources, ${rules.length} rules`;
  }

  async function report(work: Promise<string>, failure: string) {
    setResult(undefined);
    try {
      setResult({ text: await work });
    } catch (error) {
      setResult({ text: `${failure}: ${errorText(error)}`, failed: true });
    }
  }

  const startExport = () => runExport(() => report(exportBackup(), "Export failed"));
  const startImport = (file: File) => runImport(() => report(importBackup(file), "Import failed"));

  return (
    <PanelCard class="backup-card" icon="copy" title="Export / backup">
      <p class="tab-copy">
        Save your rules, sources, tasks and settings to a JSON file. Import later to restore on this
        PC or move to another.
      </p>
      <div class="row wrap">
        <Button variant="primary" disabled={busy} onClick={startExport}>
          {exporting ? "Exporting…" : "Export backup"}
        </Button>
        <FileButton
          accept=".json,application/json"
          disabled={busy}
          onFile={(file) => confirm(RESTORE_QUESTION, () => startImport(file))}
        >
          {importing ? "Importing…" : "Import backup"}
        </FileButton>
      </div>
      {result && (
        <p class={classes("hint", result.failed && "error")} role="status">
          {result.text}
        </p>
      )}
      {dialog}
    </PanelCard>
  );
}
