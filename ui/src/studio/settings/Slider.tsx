import { formatNumber } from "../../lib/format";
import { clamp } from "../../lib/numbers";
import "./Slider.css";

type Props = {
  caption: string;
  /** The accessible name. */
  label: string;
  unit: string;
  min: number;
  max: number;
  step: number;
  value: number;
  onValue: (value: number) => void;
};

/** Shows a value outside its range as it is, with the slider at the nearer end. */
export function Slider({ caption, label, unit, min, max, step, value, onValue }: Props) {
  const filled = clamp((value - min) / (max - min), 0, 1);
  return (
    <label class="field slider">
      <span class="field-label">
        {caption} <b>{`${formatNumber(Math.round(value))}${unit}`}</b>
      </span>
      <input
        type="range"
        aria-label={label}
        min={min}
        max={max}
        step={step}
        value={value}
        style={{ "--filled": `${100 * filled}%` }}
        onInput={(event) => onValue(event.currentTarget.valueAsNumber)}
      />
    </label>
  );
}
