import { Select } from "../../components/Select";
import { TextInput } from "../../components/TextInput";
import { plainChoices } from "../../lib/vocabulary";
import type { EngineAction, HttpSpec } from "../../model";
import { defaultRequest } from "../../model/actionDefaults";
import type { EditorProps } from "./editor";
import { JsonField } from "./JsonField";

const METHODS = plainChoices(["POST", "GET", "PUT", "PATCH", "DELETE"]);

/** The request of an action or of a button. It keeps the headers that it has. */
export function RequestEditor({ action, edit }: EditorProps<Pick<EngineAction, "request">>) {
  const request = action.request ?? defaultRequest();
  const change = (members: Partial<HttpSpec>) => edit({ request: { ...request, ...members } });

  return (
    <div class="request-editor stack">
      <div class="request-line row">
        <Select
          class="method"
          aria-label="Request method"
          choices={METHODS}
          value={request.method || "POST"}
          onValue={(method) => change({ method })}
        />
        <TextInput
          mono
          aria-label="Request URL"
          placeholder="https://api.example.com/action"
          value={request.url}
          onValue={(url) => change({ url })}
        />
      </div>
      <JsonField
        label="Request body (JSON or template)"
        placeholder='{"task":"{{task.id}}"}'
        value={request.body}
        onValue={(body) => change({ body })}
      />
    </div>
  );
}
