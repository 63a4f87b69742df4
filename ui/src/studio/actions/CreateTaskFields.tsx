import { Field } from "../../components/Field";
import { Select } from "../../components/Select";
import { CHANNELS, PRIORITY_CHOICES } from "../../lib/vocabulary";
import { type EditorProps, sourceChoices } from "./editor";
import { TextField } from "./TextField";

export function CreateTaskFields({ action, sources, edit }: EditorProps) {
  return (
    <>
      <TextField
        label="Title"
        placeholder="Finance · process refund {{payload.order}}"
        value={action.title}
        onValue={(title) => edit({ title })}
      />
      <TextField
        label="Body"
        rows={2}
        placeholder="Details, links, and {{templates}}"
        value={action.body}
        onValue={(body) => edit({ body })}
      />
      <div class="field-row">
        <Field label="Priority">
          <Select
            choices={PRIORITY_CHOICES}
            value={action.priority || "normal"}
            onValue={(priority) => edit({ priority })}
          />
        </Field>
        <Field label="Channel">
          <Select
            choices={CHANNELS}
            value={action.channel || "manual"}
            onValue={(channel) => edit({ channel })}
          />
        </Field>
        <TextField
          label="Due (min)"
          placeholder="30"
          value={action.dueInMinutes}
          onValue={(dueInMinutes) => edit({ dueInMinutes })}
        />
      </div>
      <Field label="Source">
        <Select
          choices={[{ value: "manual", label: "Manual" }, ...sourceChoices(sources)]}
          value={action.sourceId || "manual"}
          onValue={(id) => edit({ sourceId: id === "manual" ? null : id })}
        />
      </Field>
    </>
  );
}
