import { parseJsonValue } from "../lib/json";
import type { EngineAction, Json, Rule, RuleTestResult } from "../model";
import { conditionsHold } from "./conditions";
import { renderText } from "./templates";

function summarize(step: EngineAction, context: Json): string {
  if (step.type === "set_field") {
    return `set_field ${step.field || "?"} = ${renderText(step.value, context)}`;
  }
  const subjects: Record<string, string> = {
    notify: step.message ?? "",
    emit_event: step.event ?? "",
    create_task: step.title ?? "New task",
    http_request: step.request?.url ?? "?",
    add_button: step.action?.label ?? "?",
    ai_decide: step.prompt ?? "",
  };
  return `${step.type}: ${renderText(subjects[step.type] ?? "(rendered)", context)}`;
}

/** Says what a rule would do with a payload, and does none of it. */
export function dryRun(rule: Rule, payloadText: string, port: number): RuleTestResult {
  const result = (matched: boolean, summaries: string[]) => ({
    matched,
    rule_name: rule.name,
    actions_would_fire: matched ? rule.actions.length : 0,
    action_summaries: summaries,
    error: null,
  });
  if (!rule.enabled) return result(false, ["Rule is disabled"]);

  const context = {
    event: { kind: rule.event, sourceId: rule.sourceId ?? null, at: Date.now() },
    payload: parseJsonValue(payloadText),
    app: { port },
  };
  if (!conditionsHold(rule, context)) return result(false, ["Conditions did not match"]);
  return result(
    true,
    rule.actions.map((step) => summarize(step, context)),
  );
}
