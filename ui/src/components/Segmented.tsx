import { classes } from "../lib/classes";
import type { Choice } from "../lib/vocabulary";
import "./Segmented.css";

type Props<Value extends string> = {
  /** The accessible name of the group. */
  label: string;
  choices: readonly (Choice<Value> & { title?: string })[];
  value: string;
  onValue: (value: Value) => void;
  small?: boolean;
};

/** A few buttons side by side, of which the chosen one is pressed. */
export function Segmented<Value extends string>(props: Props<Value>) {
  const { label, choices, value, onValue, small } = props;
  return (
    <fieldset class={classes("segmented", small && "small")} aria-label={label}>
      {choices.map((choice) => (
        <button
          key={choice.value}
          type="button"
          class={classes("segment", choice.value === value && "active")}
          title={choice.title}
          aria-pressed={choice.value === value}
          onClick={() => onValue(choice.value)}
        >
          {choice.label}
        </button>
      ))}
    </fieldset>
  );
}
