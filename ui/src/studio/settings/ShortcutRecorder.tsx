import { useLayoutEffect, useState } from "preact/hooks";
import { classes } from "../../lib/classes";
import { acceleratorOf, displayKeys } from "./accelerator";
import "./ShortcutRecorder.css";

type Props = {
  shortcut: string;
  onStart: () => void;
  onRecorded: (shortcut: string) => void;
};

/** Shows a shortcut as key caps and, once clicked, takes every key press until one is usable. */
export function ShortcutRecorder({ shortcut, onStart, onRecorded }: Props) {
  const [recording, setRecording] = useState(false);

  useLayoutEffect(() => {
    if (!recording) return;
    const onKeyDown = (event: KeyboardEvent) => {
      event.preventDefault();
      event.stopPropagation();
      const accelerator = acceleratorOf(event);
      if (accelerator) onRecorded(accelerator);
      if (accelerator || event.key === "Escape") setRecording(false);
    };
    window.addEventListener("keydown", onKeyDown, true);
    return () => window.removeEventListener("keydown", onKeyDown, true);
  }, [recording, onRecorded]);

  function start() {
    setRecording(true);
    onStart();
  }

  return (
    <button
      type="button"
      class={classes("shortcut-record", recording && "recording")}
      title="Click, then press your shortcut"
      onClick={start}
    >
      {recording ? (
        <>
          <span class="live-dot" /> Press keys… <span class="hint">Esc to cancel</span>
        </>
      ) : (
        displayKeys(shortcut).map((key) => <kbd key={key}>{key}</kbd>)
      )}
    </button>
  );
}
