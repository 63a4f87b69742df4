import { useLayoutEffect, useRef, useState } from "preact/hooks";
import { classes } from "../../../lib/classes";
import { MODEL_LIST_ID, ModelList, type ModelListProps } from "./ModelList";
import "./ModelPicker.css";

export function ModelPicker({ model, lists, onChoose, onBrowse }: ModelListProps) {
  const [open, setOpen] = useState(false);
  const picker = useRef<HTMLDivElement>(null);
  const button = useRef<HTMLButtonElement>(null);

  useLayoutEffect(() => {
    if (!open) return;
    const closeIfOutside = ({ target }: Event) => {
      if (!picker.current?.contains(target as Node)) setOpen(false);
    };
    const listening = new AbortController();
    document.addEventListener("mousedown", closeIfOutside, { signal: listening.signal });
    document.addEventListener("focusin", closeIfOutside, { signal: listening.signal });
    return () => listening.abort();
  }, [open]);

  function close() {
    setOpen(false);
    button.current?.focus();
  }

  return (
    // biome-ignore lint/a11y/noStaticElementInteractions: it hears the keys of the controls in it
    <div
      ref={picker}
      class="model-dropdown grow"
      onKeyDown={(event) => event.key === "Escape" && close()}
    >
      <button
        ref={button}
        type="button"
        role="combobox"
        class={classes("input model-select-btn", open && "open")}
        title={model}
        aria-label="Model"
        aria-expanded={open}
        aria-controls={MODEL_LIST_ID}
        onClick={() => setOpen(!open)}
      >
        <span class="mono truncate">{model}</span>
        <span class="model-arrow" aria-hidden="true">
          {open ? "▲" : "▼"}
        </span>
      </button>
      {open && (
        <ModelList
          model={model}
          lists={lists}
          onBrowse={onBrowse}
          onChoose={(chosen) => {
            onChoose(chosen);
            close();
          }}
        />
      )}
    </div>
  );
}
