import { useState } from "preact/hooks";
import { FileButton } from "../../components/FileButton";
import { Icon } from "../../components/Icon";
import { classes } from "../../lib/classes";

export function DropZone({ busy, onFile }: { busy: boolean; onFile: (file: File) => void }) {
  const [over, setOver] = useState(false);

  function accept(event: DragEvent) {
    event.preventDefault();
    setOver(true);
  }

  function drop(event: DragEvent) {
    event.preventDefault();
    setOver(false);
    const file = event.dataTransfer?.files[0];
    if (file && !busy) onFile(file);
  }

  return (
    // biome-ignore lint/a11y/noStaticElementInteractions: the button inside does the same
    <div
      class={classes("module-drop row wrap", over && "over")}
      onDragEnter={accept}
      onDragOver={accept}
      onDragLeave={() => setOver(false)}
      onDrop={drop}
    >
      <Icon name="layers" />
      <span>{busy ? "Working…" : "Drop a .omod here, or"}</span>
      <FileButton small accept=".omod,.zip,application/zip" disabled={busy} onFile={onFile}>
        Choose file
      </FileButton>
    </div>
  );
}
