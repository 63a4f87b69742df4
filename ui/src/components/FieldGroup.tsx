import type { FieldProps } from "./Field";
import "./Field.css";

/** Looks like a `Field`, for several controls or ones that carry their own accessible names. */
export function FieldGroup({ label, hint, children }: FieldProps) {
  return (
    <div class="field">
      <span class="field-label">{label}</span>
      {children}
      {hint && <p class="hint">{hint}</p>}
    </div>
  );
}
