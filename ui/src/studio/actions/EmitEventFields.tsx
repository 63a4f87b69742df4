import type { EditorProps } from "./editor";
import { JsonField } from "./JsonField";
import { TextField } from "./TextField";

export function EmitEventFields({ action, edit }: EditorProps) {
  return (
    <>
      <TextField
        mono
        label="Event name"
        placeholder="refund.approved"
        value={action.event ?? action.value}
        onValue={(event) => edit({ event })}
      />
      <JsonField
        label="Event data (optional)"
        placeholder='{"order":"{{task.meta.order}}"}'
        value={action.data}
        onValue={(data) => edit({ data })}
      />
    </>
  );
}
