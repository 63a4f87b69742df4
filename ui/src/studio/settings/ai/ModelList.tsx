import { useLayoutEffect, useRef } from "preact/hooks";
import { Button } from "../../../components/Button";
import { TextInput } from "../../../components/TextInput";
import { classes } from "../../../lib/classes";
import { type ModelLists, shownModels } from "./aiForm";

export const MODEL_LIST_ID = "orvi-ai-model-list";
const optionId = (index: number) => `${MODEL_LIST_ID}-${index}`;
export const NONE = -1;

export type ModelListProps = {
  model: string;
  lists: ModelLists;
  onChoose: (model: string) => void;
  /** Changes which models are shown. */
  onBrowse: (change: Partial<ModelLists>) => void;
};

type Props = ModelListProps & {
  /** The index of the option that the keys have reached, or `NONE`. */
  focused: number;
};

/** The open model picker. The focus stays in its search input. */
export function ModelList({ model, lists, focused, onChoose, onBrowse }: Props) {
  const { all, recommended, showAll, search } = lists;
  const models = shownModels(lists);
  const popup = useRef<HTMLDivElement>(null);

  // biome-ignore lint/correctness/useExhaustiveDependencies: each of them makes another list
  useLayoutEffect(() => {
    popup.current?.scrollIntoView({ block: "nearest" });
    popup.current?.querySelector("input")?.focus();
  }, [all, showAll, search]);

  useLayoutEffect(() => {
    document.getElementById(optionId(focused))?.scrollIntoView({ block: "nearest" });
  }, [focused]);

  return (
    <div ref={popup} class="model-dropdown-list">
      <TextInput
        placeholder="Search models…"
        aria-label="Search models"
        aria-controls={MODEL_LIST_ID}
        aria-activedescendant={focused === NONE ? undefined : optionId(focused)}
        value={search}
        onValue={(text) => onBrowse({ search: text })}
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
