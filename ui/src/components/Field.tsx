import type { ComponentChildren } from "preact";
import "./Field.css";

export type FieldProps = {
  label: ComponentChildren;
  hint?: ComponentChildren;
  children: ComponentChildren;
};

/** A caption above one input, which it names. Fields in a `.field-row` share its width. */
export function Field({ label, hint, children }: FieldProps) {
  return (
    <div class="field">
      {/* biome-ignore lint/a11y/noLabelWithoutControl: the control is the child */}
      <label class="field">
        <span class="field-label">{label}</span>
        {children}
      </label>
      {hint && <p class="hint">{hint}</p>}
    </div>
  );
}
