import type { ComponentChildren } from "preact";
import { classes } from "../lib/classes";
import "./Switch.css";

type Props = {
  checked: boolean;
  onChange: (checked: boolean) => void;
  /** The accessible name. */
  label: string;
  title?: string;
  disabled?: boolean;
};

export function Switch({ checked, onChange, label, title, disabled }: Props) {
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

/** A switch at the end of a line of text: the children, or else its label. */
export function ToggleRow({ children, ...toggle }: Props & { children?: ComponentChildren }) {
  return (
    // biome-ignore lint/a11y/noLabelWithoutControl: the switch is a button, which takes a label
    <label class="toggle-row">
      <span class="grow">{children ?? toggle.label}</span>
      <Switch {...toggle} />
    </label>
  );
}
