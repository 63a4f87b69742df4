import { IconButton } from "../../components/IconButton";
import { Select } from "../../components/Select";
import { TextInput } from "../../components/TextInput";
import { type TextForm, useTypedText } from "../../hooks/useTypedText";
import { jsonText, readTypedJson } from "../../lib/json";
import { OPERATORS } from "../../lib/vocabulary";
import type { Condition, Json } from "../../model";
import { isValidPath } from "./paths";

const OPERAND: TextForm<Json | undefined> = {
  show: jsonText,
  read: (text) => (text.trim() === "" ? "" : readTypedJson(text)),
};

type Props = {
  condition: Condition;
  number: number;
  suggestionsId: string;
  edit: (members: Partial<Condition>) => void;
  onRemove: () => void;
};

export function ConditionRow({ condition, number, suggestionsId, edit, onRemove }: Props) {
  const operand = useTypedText(OPERAND, condition.value, (value) => edit({ value }));

  return (
    <div class="cond-row">
      <TextInput
        mono
        class="cond-path"
        aria-label={`Path of condition ${number}`}
        aria-invalid={!isValidPath(condition.path)}
        title="Context path (dot notation), e.g. payload.customer or task.meta.order"
        placeholder="payload.vip"
        list={suggestionsId}
        value={condition.path}
        onValue={(path) => edit({ path })}
      />
      <Select
        aria-label={`Operator of condition ${number}`}
        choices={OPERATORS}
        value={condition.op}
        onValue={(op) => edit({ op })}
      />
      {condition.op === "exists" || condition.op === "not_exists" ? (
        <span class="cond-na hint">—</span>
      ) : (
        <TextInput
          aria-label={`Value of condition ${number}`}
          placeholder="value"
          value={operand.text}
          onValue={operand.type}
        />
      )}
      <IconButton
        tiny
        danger
        icon="x"
        title="Remove condition"
        label={`Remove condition ${number}`}
        onClick={onRemove}
      />
    </div>
  );
}
