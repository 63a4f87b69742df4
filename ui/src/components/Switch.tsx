import { classes } from "../lib/classes";
import "./Switch.css";

export type SwitchProps = {
  checked: boolean;
  onChange: (checked: boolean) => void;
  /** The accessible name. */
  label: string;
  title?: string;
  disabled?: boolean;
};

export function Switch({ checked, onChange, label, title, disabled }: SwitchProps) {
  return (
    <button
      type="button"
      role="switch"
      class={classes("switch", checked && "on")}
      aria-checked={checked}
      aria-label={label}
      title={title}
      disabled={disabled}
      onClick={() => onChange(!checked)}
    />
  );
}
