import { useId } from "preact/hooks";
import { Button } from "../../components/Button";
import { ErrorLine } from "../../components/ErrorLine";
import { Segmented } from "../../components/Segmented";
import { removeAt, replaceAt } from "../../lib/lists";
import { ConditionRow } from "./ConditionRow";
import { isValidPath, pathSuggestions } from "./paths";
import type { RuleDraft } from "./useRuleDraft";
import { useVariables } from "./useVariables";

const MATCH_MODES = [
  { value: "all", label: "all must match" },
  { value: "any", label: "any can match" },
];

const NEW_CONDITION = { path: "payload.title", op: "equals", value: "" };

export function Conditions({ rule, edit }: Pick<RuleDraft, "rule" | "edit">) {
  const { conditions } = rule;
  const variables = useVariables(rule.sourceId);
  const suggestionsId = useId();

  return (
    <div class="rule-section stack">
      <div class="rule-section-head row">
        <h3 class="section-title">Conditions</h3>
        {conditions.length > 1 && (
          <Segmented
            small
            label="Condition match mode"
            choices={MATCH_MODES}
            value={rule.match}
            onValue={(match) => edit({ match })}
          />
        )}
      </div>
      {conditions.length === 0 && (
        <p class="hint">No conditions — fires every time the event matches.</p>
      )}
      {conditions.map((condition, index) => (
        <ConditionRow
          key={index}
          condition={condition}
          number={index + 1}
          suggestionsId={suggestionsId}
          edit={(members) =>
            edit({ conditions: replaceAt(conditions, index, { ...condition, ...members }) })
          }
          onRemove={() => edit({ conditions: removeAt(conditions, index) })}
        />
      ))}
      {conditions.some(({ path }) => !isValidPath(path)) && (
        <ErrorLine>
          A condition path has an empty segment (for example “payload.”). Pick a field from the
          list.
        </ErrorLine>
      )}
      <Button
        small
        icon="plus"
        onClick={() => edit({ conditions: [...conditions, NEW_CONDITION] })}
      >
        Add condition
      </Button>
      <datalist id={suggestionsId}>
        {pathSuggestions(variables).map((path) => (
          <option key={path} value={path} />
        ))}
      </datalist>
    </div>
  );
}
