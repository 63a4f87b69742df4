import type { ComponentChildren } from "preact";
import { Field } from "../../components/Field";
import { TextArea } from "../../components/TextArea";
import { TextInput } from "../../components/TextInput";
import { jsonText } from "../../lib/json";
import type { Json } from "../../model";

type Props = {
  label: ComponentChildren;
  value: Json | undefined;
  onValue: (text: string) => void;
  placeholder?: string;
  mono?: boolean;
  /** Makes it a text area. */
  rows?: number;
};

/** Shows a member of any type as text, and stores what is typed as text. */
export function TextField({ label, value, rows, ...input }: Props) {
  const text = jsonText(value);
  return (
    <Field label={label}>
      {rows ? (
        <TextArea {...input} rows={rows} value={text} />
      ) : (
        <TextInput {...input} value={text} />
      )}
    </Field>
  );
}
