import type { EditorProps } from "./editor";
import { FollowUps } from "./FollowUps";
import { TextField } from "./TextField";

export function AiDecisionFields(editor: EditorProps) {
  const { action, edit } = editor;
  return (
    <>
      <TextField
        label="System instructions (optional)"
        rows={3}
        placeholder="Reply with one strict JSON object only…"
        value={action.system}
        onValue={(system) => edit({ system })}
      />
      <TextField
        label={
          <>
            Prompt — use <code>{"{{task.title}}"}</code>, <code>{"{{payload.*}}"}</code>; reference
            the reply as <code>{"{{response.*}}"}</code>
          </>
        }
        rows={3}
        placeholder="Decide how to handle: {{task.title}}…"
        value={action.prompt}
        onValue={(prompt) => edit({ prompt })}
      />
      <FollowUps {...editor} successLabel="On success ({{response.*}} holds the parsed JSON)" />
    </>
  );
}
