import type { ComponentProps } from "preact";
import { classes } from "../lib/classes";
import type { Choice } from "../lib/vocabulary";
import "./Input.css";

export type ChoiceGroup = { label: string; choices: readonly Choice[] };

type Props = Pick<ComponentProps<"select">, "title" | "aria-label" | "disabled"> & {
  value: string;
  choices: readonly (Choice | ChoiceGroup)[];
  onValue: (value: string) => void;
  class?: string;
};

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
export function Select({ value, choices, onValue, class: extra, ...native }: Props) {
  const known = choices
    .flatMap((entry) => ("choices" in entry ? entry.choices : [entry]))
    .some((choice) => choice.value === value);

  return (
    <select
      {...native}
      class={classes("input", extra)}
      value={value}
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
