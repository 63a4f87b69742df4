import { Field } from "../../components/Field";
import { Select } from "../../components/Select";
import { TextArea } from "../../components/TextArea";
import { TextInput } from "../../components/TextInput";
import { ToggleRow } from "../../components/ToggleRow";
import { useTypedText } from "../../hooks/useTypedText";
import { jsonText } from "../../lib/json";
import { plainChoices } from "../../lib/vocabulary";
import type { ConfigField, Json } from "../../model";
import { LINES, NUMBER } from "./configForms";
import { DirectoryField } from "./DirectoryField";

/** What the back end shows for a stored secret, which it keeps when this comes back. */
const SECRET_MASK = "********";

type Props = {
  field: ConfigField;
  value: Json;
  onValue: (value: Json) => void;
};

export function ConfigFieldEditor({ field: { type, label, options }, value, onValue }: Props) {
  const typed = useTypedText(type === "number" ? NUMBER : LINES, value, onValue);
  const asText = { value: jsonText(value), onValue };
  // Leaving the input shows what will be stored.
  const asTyped = { value: typed.text, onValue: typed.type, onBlur: typed.tidy };

  /** The first edit of a stored secret starts a new one: the mask is no part of it. */
  function replaceMask(event: InputEvent) {
    if (value !== SECRET_MASK) return;
    event.preventDefault();
    onValue(event.data ?? event.dataTransfer?.getData("text/plain") ?? "");
  }

  function input() {
    switch (type) {
      case "enum":
        return <Select {...asText} choices={plainChoices(options)} />;
      case "string-list":
        return <TextArea {...asTyped} mono rows={3} />;
      case "number":
        return <TextInput {...asTyped} mono inputMode="numeric" />;
      case "secret":
        return <TextInput {...asText} type="password" onBeforeInput={replaceMask} />;
      default:
        return <TextInput {...asText} />;
    }
  }

  if (type === "boolean") return <ToggleRow label={label} checked={!!value} onChange={onValue} />;
  if (type === "directory") return <DirectoryField {...asText} label={label} />;
  return <Field label={label}>{input()}</Field>;
}
