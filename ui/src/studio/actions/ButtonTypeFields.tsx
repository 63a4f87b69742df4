import type { Action } from "../../model";
import type { EditorProps } from "./editor";
import { FollowUps } from "./FollowUps";
import { JsonField } from "./JsonField";
import { RequestEditor } from "./RequestEditor";
import { TextField } from "./TextField";

/** The fields that depend on what a task button does. */
export function ButtonTypeFields(editor: EditorProps<Action>) {
  const { action: button, edit } = editor;
  const valueField = { value: button.value, onValue: (value: string) => edit({ value }) };

  switch (button.type) {
    case "request":
      return (
        <>
          <RequestEditor {...editor} />
          <div class="field-row">
            <TextField
              label="Success toast"
              placeholder="Request sent"
              value={button.successMessage}
              onValue={(successMessage) => edit({ successMessage })}
            />
            <TextField
              label="Error toast"
              placeholder="Request failed"
              value={button.errorMessage}
              onValue={(errorMessage) => edit({ errorMessage })}
            />
          </div>
          <FollowUps {...editor} />
        </>
      );
    case "emit":
      return (
        <>
          <TextField
            mono
            label="Event name"
            placeholder="task.acknowledged"
            value={button.event}
            onValue={(event) => edit({ event })}
          />
          <JsonField
            label="Event data (optional)"
            value={button.data}
            onValue={(data) => edit({ data })}
          />
        </>
      );
    case "snooze":
      return <TextField {...valueField} label="Minutes" value={button.value ?? 15} />;
    case "copy":
      return <TextField {...valueField} label="Text to copy" placeholder="{{task.meta.order}}" />;
    case "open_url":
      return (
        <TextField {...valueField} mono label="URL" placeholder="https://example.com/{{task.id}}" />
      );
    case "open_path":
      return (
        <TextField
          {...valueField}
          mono
          label="File or folder path"
          placeholder="/path/to/{{task.meta.file}}"
        />
      );
    default:
      return null;
  }
}
