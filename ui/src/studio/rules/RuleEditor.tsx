import { Button } from "../../components/Button";
import { Field } from "../../components/Field";
import { IconButton } from "../../components/IconButton";
import { InlineConfirm } from "../../components/InlineConfirm";
import { Select } from "../../components/Select";
import { TextInput } from "../../components/TextInput";
import { ToggleRow } from "../../components/ToggleRow";
import { RULE_ACTION_TYPES } from "../../lib/vocabulary";
import type { Source } from "../../model";
import { ActionList } from "../actions/ActionList";
import { sourceChoices } from "../actions/editor";
import { Conditions } from "./Conditions";
import { ruleName } from "./rules";
import type { RuleDraft } from "./useRuleDraft";

export const EVENT_PRESETS_ID = "orvi-event-presets";

const ACTION_TYPES = RULE_ACTION_TYPES.map(({ value, label, hint }) => ({
  value,
  label: `${label} — ${hint}`,
}));

type Props = {
  draft: RuleDraft;
  sources: Source[];
  onDelete: () => void;
};

export function RuleEditor({ draft, sources, onDelete }: Props) {
  const { rule, edit, saving, justSaved } = draft;

  return (
    <div class="rule-body fold-body stack">
      <Field label="Rule name">
        <TextInput
          placeholder="What does this rule do?"
          value={rule.name}
          onValue={(name) => edit({ name })}
        />
      </Field>
      <div class="field-row">
        <Field label="When this event fires">
          <TextInput
            placeholder="webhook.received"
            list={EVENT_PRESETS_ID}
            spellcheck={false}
            value={rule.event}
            onValue={(event) => edit({ event })}
          />
        </Field>
        <Field label="From source">
          <Select
            choices={[{ value: "any", label: "Any source" }, ...sourceChoices(sources)]}
            value={rule.sourceId || "any"}
            onValue={(id) => edit({ sourceId: id === "any" ? null : id })}
          />
        </Field>
      </div>
      <div class="rule-stop-row hint">
        <ToggleRow
          label="First-match rule"
          checked={rule.stopOnMatch ?? false}
          onChange={(stopOnMatch) => edit({ stopOnMatch })}
        >
          <b>First-match rule</b> — stop after this rule fires, so lower rules never override it.
        </ToggleRow>
      </div>

      <Conditions rule={rule} edit={edit} />

      <div class="rule-section stack">
        <div class="rule-section-head row">
          <h3 class="section-title">Actions</h3>
          <span class="hint">run top to bottom</span>
        </div>
        {rule.actions.length === 0 && <p class="hint">No actions yet — add one below.</p>}
        <ActionList
          actions={rule.actions}
          sources={sources}
          types={ACTION_TYPES}
          addLabel="Add action"
          onChange={(actions) => edit({ actions })}
        />
      </div>

      <div class="rule-foot fold-foot row wrap">
        <Button variant="primary" icon="check" disabled={saving} onClick={draft.save}>
          {saving ? "Saving…" : justSaved ? "Saved" : "Save rule"}
        </Button>
        <InlineConfirm question="Delete rule?" confirmLabel="Yes" onConfirm={onDelete}>
          {(ask) => (
            <IconButton
              danger
              icon="trash"
              title="Delete rule"
              label={`Delete rule ${ruleName(rule)}`}
              onClick={ask}
            />
          )}
        </InlineConfirm>
      </div>
    </div>
  );
}
