import { Field } from "../../components/Field";
import { Select } from "../../components/Select";
import { BUTTON_EFFECTS, BUTTON_TYPES, buttonEffect } from "../../lib/vocabulary";
import type { Action } from "../../model";
import { defaultRequest } from "../../model/actionDefaults";
import { ButtonTypeFields } from "./ButtonTypeFields";
import type { EditorProps } from "./editor";
import { TextField } from "./TextField";

const STARTING_BUTTON: Action = { id: "", label: "New button", type: "request" };

const STYLES = [
  { value: "default", label: "Default" },
  { value: "primary", label: "Primary" },
  { value: "danger", label: "Danger" },
];

const TYPES_BY_EFFECT = (["card", "link", "external"] as const).map((effect) => ({
  label: BUTTON_EFFECTS[effect].label,
  choices: BUTTON_TYPES.filter(({ value }) => buttonEffect(value) === effect),
}));

/** The task button that an `add_button` action attaches. */
export function ButtonEditor({ action, sources, edit }: EditorProps) {
  const button = action.action ?? STARTING_BUTTON;

  function editButton(members: Partial<Action>) {
    const edited = { ...button, ...members };
    if (edited.type === "request") edited.request ??= defaultRequest();
    edit({ action: edited });
  }

  return (
    <>
      <div class="field-row">
        <TextField
          label="Button label"
          placeholder="Approve refund"
          value={button.label}
          onValue={(label) => editButton({ label })}
        />
        <Field label="Style">
          <Select
            choices={STYLES}
            value={button.style || "default"}
            onValue={(style) => editButton({ style })}
          />
        </Field>
      </div>
      <Field label="When the button is clicked">
        <Select
          choices={TYPES_BY_EFFECT}
          value={button.type}
          onValue={(type) => editButton({ type })}
        />
      </Field>
      <ButtonTypeFields action={button} sources={sources} edit={editButton} />
    </>
  );
}
