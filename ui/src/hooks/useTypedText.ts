import { useState } from "preact/hooks";
import { sameJson } from "../lib/json";

/** How a value that is not a plain text is shown in a text input and read back from it. */
export type TextForm<Value> = {
  show: (value: Value) => string;
  read: (text: string) => Value;
};

/**
 * Binds a text input to a value. The text stays as typed for as long as it reads as the value, so
 * that "1.0" on the way to "1.05" is not rewritten under the cursor. `tidy` shows the value anew.
 */
export function useTypedText<Value>(
  { show, read }: TextForm<Value>,
  value: Value,
  onValue: (value: Value) => void,
) {
  const [typed, setTyped] = useState<string>();
  return {
    text: typed !== undefined && sameJson(read(typed), value) ? typed : show(value),
    type(text: string) {
      setTyped(text);
      onValue(read(text));
    },
    tidy: () => setTyped(undefined),
  };
}
