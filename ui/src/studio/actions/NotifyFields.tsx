import type { EditorProps } from "./editor";
import { TextField } from "./TextField";

export function NotifyFields({ action, edit }: EditorProps) {
  return (
    <TextField
      label="Toast message"
      placeholder="New task: {{task.title}}"
      value={action.message ?? action.value}
      onValue={(message) => edit({ message })}
    />
  );
}
