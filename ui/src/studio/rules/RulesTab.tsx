import { useState } from "preact/hooks";
import { Button } from "../../components/Button";
import { EmptyBox } from "../../components/EmptyBox";
import type { Rule } from "../../model";
import type { ReportDirty } from "../../state/useView";
import "../../components/FoldCard.css";
import { Select } from "../../components/Select";
import { StudioNote } from "../../components/StudioNote";
import { TRIGGER_EVENTS } from "../../lib/vocabulary";
import type { TabProps } from "../tabs";
import { newRule, ruleFromTemplate, TEMPLATES } from "./newRules";
import { RuleCard } from "./RuleCard";
import { EVENT_PRESETS_ID } from "./RuleEditor";
import { idsAfterSwap } from "./rules";
import "./rules.css";

export function RulesTab(props: TabProps & { reportDirty: ReportDirty }) {
  const { data, operations, reportDirty } = props;
  const { rules } = data;
  const [createdId, setCreatedId] = useState<string>();

  function create(rule: Rule) {
    // Ahead of the answer, which mounts the card.
    setCreatedId(rule.id);
    operations.saveRule(rule);
  }

  return (
    <>
      <StudioNote icon="bolt">
        Rules run <b>top to bottom</b>. Later rules override earlier ones unless a rule is marked{" "}
        <b>first-match</b> (stop after this rule). Use the arrows to change precedence.
      </StudioNote>

      <div class="rules-toolbar row">
        <Button variant="primary" icon="plus" onClick={() => create(newRule())}>
          New rule
        </Button>
        <Select
          title="Start from a template"
          aria-label="Start from a template"
          choices={[{ value: "", label: "Start from template…" }, ...TEMPLATES]}
          value=""
          menu
          onValue={(template) => create(ruleFromTemplate(template))}
        />
      </div>

      {rules.length === 0 && (
        <EmptyBox title="No rules yet.">
          Create one or pick a template — every automation in Orvi lives here.
        </EmptyBox>
      )}
      <div class="rule-list fold-list stack">
        {rules.map((rule, index) => (
          <RuleCard
            key={rule.id}
            saved={rule}
            sources={data.sources}
            isNew={rule.id === createdId}
            order={{
              index,
              count: rules.length,
              onMove: (target) => operations.reorderRules(idsAfterSwap(rules, index, target)),
            }}
            operations={operations}
            reportDirty={reportDirty}
          />
        ))}
      </div>

      <datalist id={EVENT_PRESETS_ID}>
        {TRIGGER_EVENTS.map(({ value, label }) => (
          <option key={value} value={value} label={label} />
        ))}
      </datalist>
    </>
  );
}
