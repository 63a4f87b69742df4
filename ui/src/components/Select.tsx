import type { ComponentProps } from "preact";
import { classes } from "../lib/classes";
import type { Choice } from "../lib/vocabulary";
import "./Input.css";

export type ChoiceGroup = { label: string; choices: readonly Choice[] };

type Props = Pick<ComponentProps<"select">, "title" | "aria-label" | "disabled"> & {
  value: string;
  choices: readonly (Choice | ChoiceGroup)[];
  onValue: (value: string) => void;
  /**
   * The list acts when chosen. A key on the closed list would choose its neighbour, or the entry
   * whose name begins with the letter, at once: only a choice from the open list counts.
   */
  menu?: boolean;
  class?: string;
};

/** Space and Enter open a closed list; these choose without opening it. */
function choosesWhileClosed({ key, ctrlKey, altKey, metaKey }: KeyboardEvent) {
  if (ctrlKey || altKey || metaKey) return false;
  return /^(Arrow\w+|Home|End|Page\w+)$/.test(key) || (key.length === 1 && key !== " ");
}

function option({ value, label }: Choice) {
  return (
    <option key={value} value={value}>
      {label}
    </option>
  );
}

/**
 * A pick list that always shows `value`: one that is not among the choices is shown as it is, and
 * a pick that the owner does not take over springs back, which makes a menu of a list held at "".
 */
export function Select({ value, choices, onValue, menu, class: extra, ...native }: Props) {
  const known = choices
    .flatMap((entry) => ("choices" in entry ? entry.choices : [entry]))
    .some((choice) => choice.value === value);

  return (
    <select
      {...native}
      class={classes("input", extra)}
      value={value}
      onKeyDown={(event) => {
        if (menu && choosesWhileClosed(event)) event.preventDefault();
      }}
      onChange={({ currentTarget }) => {
        const picked = currentTarget.value;
        currentTarget.value = value;
        onValue(picked);
      }}
    >
      {!known && option({ value, label: value })}
      {choices.map((entry) =>
        "choices" in entry ? (
          <optgroup key={entry.label} label={entry.label}>
            {entry.choices.map(option)}
          </optgroup>
        ) : (
          option(entry)
        ),
      )}
    </select>
  );
}
