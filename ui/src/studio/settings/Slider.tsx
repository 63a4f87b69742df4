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

export function Slider({ caption, label, unit, min, max, step, value, onValue }: Props) {
  return (
    <label class="field slider">
      <span class="field-label">
        {caption} <b>{`${Math.round(value)}${unit}`}</b>
      </span>
      <input
        type="range"
        aria-label={label}
        min={min}
        max={max}
        step={step}
        value={value}
        style={{ "--filled": `${(100 * (value - min)) / (max - min)}%` }}
        onInput={(event) => onValue(event.currentTarget.valueAsNumber)}
      />
    </label>
  );
}
