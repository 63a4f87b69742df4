import { Field } from "../../components/Field";
import { Select } from "../../components/Select";
import { TextInput } from "../../components/TextInput";
import { jsonText } from "../../lib/json";
import { CHANNELS, PRIORITY_CHOICES, plainChoices } from "../../lib/vocabulary";
import type { EditorProps } from "./editor";

const FIELDS = [
  ...plainChoices(["priority", "status", "title", "body", "channel"]),
  { value: "dueInMinutes", label: "due in (minutes)" },
  { value: "dueAt", label: "dueAt (unix ms)" },
];

/** The fields whose value is picked from a list. */
const PICKED = new Map([
  ["priority", { choices: PRIORITY_CHOICES, initial: "high" }],
  ["status", { choices: plainChoices(["open", "in_progress", "done"]), initial: "done" }],
  ["channel", { choices: [...CHANNELS], initial: "manual" }],
]);

const PLACEHOLDERS = new Map([
  ["dueInMinutes", "30"],
  ["dueAt", "unix ms or null"],
]);

export function SetFieldFields({ action, edit }: EditorProps) {
  const field = action.field || "priority";
  const text = jsonText(action.value);
  const picked = PICKED.get(field);
  const setValue = (value: string) => edit({ field, value });

  return (
    <div class="field-row">
      <Field label="Field">
        <Select
          choices={FIELDS}
          value={field}
          onValue={(chosen) => edit({ field: chosen, value: PICKED.get(chosen)?.initial ?? "" })}
        />
      </Field>
      <Field label="New value">
        {picked ? (
          <Select choices={picked.choices} value={text || picked.initial} onValue={setValue} />
        ) : (
          <TextInput
            placeholder={PLACEHOLDERS.get(field) ?? "value or {{template}}"}
            value={text}
            onValue={setValue}
          />
        )}
      </Field>
    </div>
  );
}
