import { Fragment } from "preact";
import { useLayoutEffect, useState } from "preact/hooks";
import { Icon } from "../../components/Icon";
import { IconButton } from "../../components/IconButton";
import { Switch } from "../../components/Switch";
import { useConfirm } from "../../components/useConfirm";
import { classes } from "../../lib/classes";
import { reveal } from "../../lib/reveal";
import type { Rule, Source } from "../../model";
import type { Operations } from "../../state/operations";
import type { ReportDirty } from "../../state/useView";
import { RuleEditor } from "./RuleEditor";
import { type Order, RuleOrder } from "./RuleOrder";
import { describeRule, ruleName } from "./rules";
import { TestDialog } from "./TestDialog";
import { useDryRun } from "./useDryRun";
import { useRuleDraft } from "./useRuleDraft";

const DISCARD_QUESTION = {
  title: "Discard rule changes?",
  message: "This rule has unsaved edits. Closing it now discards them.",
  confirmLabel: "Discard changes",
};

type Props = {
  saved: Rule;
  sources: Source[];
  /** A rule that was just created starts open and is brought into sight. */
  isNew: boolean;
  order: Order;
  operations: Operations;
  reportDirty: ReportDirty;
};

export function RuleCard({ saved, sources, isNew, order, operations, reportDirty }: Props) {
  const [open, setOpen] = useState(isNew);
  const [testing, setTesting] = useState(false);
  const [dialog, confirm] = useConfirm();
  const draft = useRuleDraft(saved, open, operations.saveRule);
  const { rule, dirty } = draft;
  const dryRun = useDryRun(rule);
  const name = ruleName(rule);
  const toggleLabel = open ? "Collapse rule" : "Edit rule";

  useLayoutEffect(() => {
    reportDirty(saved.id, dirty);
    return () => reportDirty(saved.id, false);
  }, [saved.id, dirty, reportDirty]);

  function toggle() {
    if (dirty) confirm(DISCARD_QUESTION, () => setOpen(false));
    else setOpen(!open);
  }

  return (
    <div
      ref={isNew ? reveal : undefined}
      class={classes("rule-card fold-card", open && "open", !rule.enabled && "disabled")}
    >
      <div class="rule-head fold-head row">
        <RuleOrder {...order} />
        <button
          type="button"
          class="rule-title-btn fold-title grow"
          aria-expanded={open}
          onClick={toggle}
        >
          <strong class="rule-name">
            <Icon name="bolt" size={12} stroke={2.2} />
            <bdi>{ruleName(saved)}</bdi>
          </strong>
          <span class="rule-sub hint">
            {describeRule(saved, sources).map((fact, index) => (
              <Fragment key={index}>
                {index > 0 && " · "}
                <span class="truncate" dir="auto">
                  {fact}
                </span>
              </Fragment>
            ))}
          </span>
        </button>
        <Switch
          checked={rule.enabled}
          title={rule.enabled ? "Rule enabled" : "Rule paused"}
          label={`${rule.enabled ? "Disable" : "Enable"} rule ${name}`}
          onChange={draft.setEnabled}
        />
        <IconButton
          tiny
          icon={open ? "chevronDown" : "chevronRight"}
          title={toggleLabel}
          label={`${toggleLabel} ${name}`}
          onClick={toggle}
        />
        <IconButton
          tiny
          icon="play"
          title="Test rule against sample payload"
          label={`Test rule ${name} against a sample payload`}
          onClick={() => setTesting(true)}
        />
      </div>

      {open && (
        <RuleEditor
          draft={draft}
          sources={sources}
          onDelete={() => operations.deleteRule(saved.id)}
        />
      )}
      {testing && (
        <TestDialog
          name={ruleName(saved)}
          unsaved={dirty}
          dryRun={dryRun}
          onClose={() => setTesting(false)}
        />
      )}
      {dialog}
    </div>
  );
}
