import { useLayoutEffect, useRef, useState } from "preact/hooks";
import { useBusy } from "../../hooks/useBusy";
import type { Rule } from "../../model";
import type { Operations } from "../../state/operations";
import { ruleName, sameRule } from "./rules";

export type RuleDraft = ReturnType<typeof useRuleDraft>;

/** A card's working copy. It follows the saved rule while the card is closed, and only then. */
export function useRuleDraft(saved: Rule, open: boolean, saveRule: Operations["saveRule"]) {
  const [rule, setRule] = useState(saved);
  const [saving, runSave] = useBusy();
  // Any edit makes a new object, and so ends the mark.
  const [lastSent, setLastSent] = useState<Rule>();

  const latestSaved = useRef(saved);
  latestSaved.current = saved;
  const followed = open ? undefined : JSON.stringify(saved);
  useLayoutEffect(() => {
    if (followed) setRule(latestSaved.current);
  }, [followed]);

  const edit = (members: Partial<Rule>) => setRule((current) => ({ ...current, ...members }));

  return {
    rule,
    edit,
    saving,
    dirty: open && !sameRule(rule, saved),
    justSaved: rule === lastSent,

    save: () =>
      runSave(async () => {
        const outcome = await saveRule({ ...rule, name: ruleName({ name: rule.name.trim() }) });
        if (outcome.ok) setLastSent(rule);
      }),

    /** Takes effect at once, and saves none of the other edits. */
    async setEnabled(enabled: boolean) {
      edit({ enabled });
      const outcome = await saveRule({ id: saved.id, enabled });
      if (!outcome.ok) edit({ enabled: latestSaved.current.enabled });
    },
  };
}
