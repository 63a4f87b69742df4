import { useLayoutEffect, useRef, useState } from "preact/hooks";
import { useBusy } from "../../hooks/useBusy";
import type { Rule } from "../../model";
import type { Operations } from "../../state/operations";
import { ruleName, sameRule } from "./rules";

export type RuleDraft = ReturnType<typeof useRuleDraft>;

/**
 * A card's working copy. It follows the saved rule while the card is closed or holds no edits, as
 * after a restore; a save makes it what the back end stored, which may differ from what was sent.
 */
export function useRuleDraft(saved: Rule, open: boolean, saveRule: Operations["saveRule"]) {
  const [rule, setRule] = useState(saved);
  // What the edits started from: the saved rule, or the draft as it was last sent.
  const [base, setBase] = useState(saved);
  const [saving, runSave] = useBusy();
  const [saveMark, setSaveMark] = useState(false);

  const latestSaved = useRef(saved);
  latestSaved.current = saved;
  const untouched = sameRule(rule, base);
  const follows = !open || untouched;
  const savedJson = JSON.stringify(saved);
  // biome-ignore lint/correctness/useExhaustiveDependencies: the saved rule counts by its JSON
  useLayoutEffect(() => {
    if (!follows) return;
    setRule(latestSaved.current);
    setBase(latestSaved.current);
  }, [savedJson, follows]);

  const edit = (members: Partial<Rule>) => {
    setSaveMark(false);
    setRule((current) => ({ ...current, ...members }));
  };

  return {
    rule,
    edit,
    saving,
    dirty: open && !sameRule(rule, saved),
    justSaved: saveMark && untouched,

    save: () =>
      runSave(async () => {
        const sent = rule;
        // A blank event stands for any event, as the card's summary says.
        const event = sent.event.trim() || "*";
        const outcome = await saveRule({
          ...sent,
          event,
          name: ruleName({ name: sent.name.trim() }),
        });
        if (!outcome.ok) return;
        setBase(sent);
        setSaveMark(true);
      }),

    /** Takes effect at once, and saves none of the other edits. */
    async setEnabled(enabled: boolean) {
      const toggle = (value: boolean) => {
        edit({ enabled: value });
        setBase((current) => ({ ...current, enabled: value }));
      };
      toggle(enabled);
      const outcome = await saveRule({ id: saved.id, enabled });
      if (!outcome.ok) toggle(latestSaved.current.enabled);
    },
  };
}
