import type { FunctionComponent } from "preact";
import { IconButton } from "../../components/IconButton";
import { classes } from "../../lib/classes";
import { labelOf, RULE_ACTION_TYPES } from "../../lib/vocabulary";
import { AiDecisionFields } from "./AiDecisionFields";
import { ButtonEditor } from "./ButtonEditor";
import { CreateTaskFields } from "./CreateTaskFields";
import { EmitEventFields } from "./EmitEventFields";
import type { EditorProps } from "./editor";
import { HttpRequestFields } from "./HttpRequestFields";
import { NotifyFields } from "./NotifyFields";
import { SetFieldFields } from "./SetFieldFields";

const FIELDS = new Map<string, FunctionComponent<EditorProps>>([
  ["set_field", SetFieldFields],
  ["add_button", ButtonEditor],
  ["create_task", CreateTaskFields],
  ["notify", NotifyFields],
  ["emit_event", EmitEventFields],
  ["http_request", HttpRequestFields],
  ["ai_decide", AiDecisionFields],
]);

type Props = EditorProps & {
  index: number;
  nested?: boolean;
  onRemove: () => void;
};

/** One action. A type that the page does not know has no fields and is kept as it is. */
export function ActionEditor({ index, nested, onRemove, ...editor }: Props) {
  const { type } = editor.action;
  const label = labelOf(RULE_ACTION_TYPES, type);
  const Fields = FIELDS.get(type);

  return (
    <div class={classes("action-card stack", nested && "nested")}>
      <div class="action-head row">
        <span class="action-tag row grow">
          <span class="action-idx">{index + 1}</span>
          <span class="truncate">{label}</span>
        </span>
        <IconButton
          tiny
          danger
          icon="x"
          title="Remove action"
          label={`Remove action ${index + 1}: ${label}`}
          onClick={onRemove}
        />
      </div>
      {Fields && <Fields {...editor} />}
    </div>
  );
}
