import { countOf } from "../../lib/format";
import { isJsonObject, sameJson } from "../../lib/json";
import { labelOf, TRIGGER_EVENTS } from "../../lib/vocabulary";
import type { Rule, Source } from "../../model";

export function ruleName({ name }: Pick<Rule, "name">): string {
  return name || "Untitled rule";
}

/** "Webhook received", "Inbox", "1 condition", "2 actions". */
export function describeRule(rule: Rule, sources: Source[]): string[] {
  return [
    labelOf(TRIGGER_EVENTS, rule.event || "*"),
    sources.find(({ id }) => id === rule.sourceId)?.label ?? "",
    countOf(rule.conditions.length, "condition"),
    countOf(rule.actions.length, "action"),
    rule.stopOnMatch ? "stops when matched" : "",
  ].filter(Boolean);
}

/** The ids of all rules once the one at `index` has changed places with the one at `target`. */
export function idsAfterSwap(rules: Rule[], index: number, target: number): string[] {
  const ids = rules.map(({ id }) => id);
  ids.splice(target, 0, ...ids.splice(index, 1));
  return ids;
}

/** The members that hold the user's own JSON, in which a null or an empty list means something. */
const FREE_FORM = new Set(["value", "data", "body", "captured", "dueAt", "dueInMinutes"]);

function isUnset(name: string, member: unknown): boolean {
  return member == null || (!FREE_FORM.has(name) && Array.isArray(member) && member.length === 0);
}

function normalized(value: unknown, freeForm = false): unknown {
  if (Array.isArray(value)) return value.map((item) => normalized(item, freeForm));
  if (!isJsonObject(value)) return value;
  return Object.fromEntries(
    Object.entries(value)
      .filter(([name, member]) => freeForm || !isUnset(name, member))
      .sort(([a], [b]) => (a < b ? -1 : 1))
      .map(([name, member]) => [name, normalized(member, freeForm || FREE_FORM.has(name))]),
  );
}

/**
 * Whether two rules say the same. The back end answers a saved rule with its members in another
 * order and with the absent ones filled in, which is no difference to the user.
 */
export function sameRule(a: Rule, b: Rule): boolean {
  return sameJson(normalized(a), normalized(b));
}
