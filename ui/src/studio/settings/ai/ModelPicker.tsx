import { useLayoutEffect, useRef, useState } from "preact/hooks";
import { classes } from "../../../lib/classes";
import { clamp } from "../../../lib/numbers";
import { shownModels } from "./aiForm";
import { MODEL_LIST_ID, ModelList, type ModelListProps, NONE } from "./ModelList";
import "./ModelPicker.css";

export function ModelPicker({ model, lists, onChoose, onBrowse }: ModelListProps) {
  const [open, setOpen] = useState(false);
  const [focused, setFocused] = useState(NONE);
  const picker = useRef<HTMLDivElement>(null);
  const button = useRef<HTMLButtonElement>(null);

  // biome-ignore lint/correctness/useExhaustiveDependencies: each of them makes another list
  useLayoutEffect(() => setFocused(NONE), [open, lists.all, lists.showAll, lists.search]);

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

  function choose(chosen: string) {
    onChoose(chosen);
    close();
  }

  function onKeyDown(event: KeyboardEvent) {
    const models = shownModels(lists);
    const last = models.length - 1;
    const target = { ArrowDown: focused + 1, ArrowUp: focused - 1, Home: 0, End: last }[event.key];
    const chosen = event.key === "Enter" ? models[focused] : undefined;
    if (event.key === "Escape") close();
    else if (chosen !== undefined) choose(chosen);
    else if (target !== undefined && last >= 0) setFocused(clamp(target, 0, last));
    else return;
    event.preventDefault();
  }

  return (
    // biome-ignore lint/a11y/noStaticElementInteractions: it hears the keys of the controls in it
    <div ref={picker} class="model-dropdown grow" onKeyDown={open ? onKeyDown : undefined}>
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
          focused={focused}
          onChoose={choose}
        />
      )}
    </div>
  );
}
