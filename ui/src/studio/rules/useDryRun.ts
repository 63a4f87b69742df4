import { useState } from "preact/hooks";
import { api } from "../../bridge";
import { useBusy } from "../../hooks/useBusy";
import { errorText } from "../../lib/format";
import type { Rule, RuleTestResult } from "../../model";

export type DryRun = ReturnType<typeof useDryRun>;

function failure(rule: Rule, error: unknown): RuleTestResult {
  return {
    matched: false,
    rule_name: rule.name,
    actions_would_fire: 0,
    action_summaries: [],
    error: errorText(error),
  };
}

/** Tests a rule against a sample payload. A result lasts until either of the two is edited. */
export function useDryRun(rule: Rule) {
  const [payload, setPayload] = useState("{}");
  const [last, setLast] = useState<{ rule: Rule; payload: string; result: RuleTestResult }>();
  const [running, runOnce] = useBusy();

  return {
    payload,
    running,
    result: last?.rule === rule && last.payload === payload ? last.result : undefined,

    editPayload(text: string) {
      setPayload(text);
      setLast(undefined);
    },

    run: () =>
      runOnce(async () => {
        const result = await api.testRule(rule, payload).catch((error) => failure(rule, error));
        setLast({ rule, payload, result });
      }),
  };
}
