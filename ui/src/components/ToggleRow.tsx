import type { ComponentChildren } from "preact";
import { Switch, type SwitchProps } from "./Switch";
import "./ToggleRow.css";

type Props = SwitchProps & { children?: ComponentChildren };

/** A switch at the end of a line of text: the children, or else its label. */
export function ToggleRow({ children, ...toggle }: Props) {
  return (
    // biome-ignore lint/a11y/noLabelWithoutControl: the switch is a button, which takes a label
    <label class="toggle-row">
      <span class="grow">{children ?? toggle.label}</span>
      <Switch {...toggle} />
    </label>
  );
}
