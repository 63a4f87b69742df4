import { useLayoutEffect, useRef, useState } from "preact/hooks";
import { Button } from "../../../components/Button";
import { TextInput } from "../../../components/TextInput";
import { classes } from "../../../lib/classes";
import { clamp } from "../../../lib/numbers";
import { type ModelLists, shownModels } from "./aiForm";

export const MODEL_LIST_ID = "orvi-ai-model-list";
const optionId = (index: number) => `${MODEL_LIST_ID}-${index}`;
const NONE = -1;

export type ModelListProps = {
  model: string;
  lists: ModelLists;
  onChoose: (model: string) => void;
  /** Changes which models are shown. */
  onBrowse: (change: Partial<ModelLists>) => void;
};

/** The open model picker. The focus stays in its search input, whose keys move among options. */
export function ModelList({ model, lists, onChoose, onBrowse }: ModelListProps) {
  const { all, recommended, showAll, search } = lists;
  const models = shownModels(lists);
  const [focused, setFocused] = useState(NONE);
  const popup = useRef<HTMLDivElement>(null);

  // biome-ignore lint/correctness/useExhaustiveDependencies: each of them makes another list
  useLayoutEffect(() => {
    setFocused(NONE);
    popup.current?.scrollIntoView({ block: "nearest" });
    popup.current?.querySelector("input")?.focus();
  }, [all, showAll, search]);

  useLayoutEffect(() => {
    document.getElementById(optionId(focused))?.scrollIntoView({ block: "nearest" });
  }, [focused]);

  function onKeyDown(event: KeyboardEvent) {
    const last = models.length - 1;
    const target = { ArrowDown: focused + 1, ArrowUp: focused - 1, Home: 0, End: last }[event.key];
    const chosen = event.key === "Enter" ? models[focused] : undefined;
    if (chosen !== undefined) onChoose(chosen);
    else if (target !== undefined && last >= 0) setFocused(clamp(target, 0, last));
    else return;
    event.preventDefault();
  }

  return (
    <div ref={popup} class="model-dropdown-list">
      <TextInput
        placeholder="Search models…"
        aria-label="Search models"
        aria-controls={MODEL_LIST_ID}
        aria-activedescendant={focused === NONE ? undefined : optionId(focused)}
        value={search}
        onValue={(text) => onBrowse({ search: text })}
        onKeyDown={onKeyDown}
      />
      <div id={MODEL_LIST_ID} class="model-options" role="listbox" aria-label="Available AI models">
        {models.map((name, index) => (
          <button
            key={name}
            id={optionId(index)}
            type="button"
            role="option"
            tabIndex={-1}
            class={classes(
              "model-option mono",
              name === model && "selected",
              index === focused && "focused",
            )}
            aria-selected={name === model}
            onClick={() => onChoose(name)}
          >
            {name}
          </button>
        ))}
      </div>
      {all.length > recommended.length && (
        <Button small variant="ghost" onClick={() => onBrowse({ showAll: !showAll })}>
          {showAll ? `Show recommended (${recommended.length})` : `Show all ${all.length} models`}
        </Button>
      )}
      {models.length === 0 && search.trim() && <p class="hint">No models match</p>}
    </div>
  );
}
