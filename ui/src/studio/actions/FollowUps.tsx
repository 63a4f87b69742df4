import { RULE_ACTION_TYPES } from "../../lib/vocabulary";
import type { EngineAction } from "../../model";
import { ActionList } from "./ActionList";
import type { EditorProps } from "./editor";

const FOLLOW_UP_TYPES = RULE_ACTION_TYPES.filter(({ value }) =>
  ["set_field", "notify", "emit_event", "ai_decide"].includes(value),
);

type Outcome = "onSuccess" | "onError";
type Props = EditorProps<Pick<EngineAction, Outcome>> & { successLabel?: string };

/** The two lists of what happens after a request or a decision. */
export function FollowUps({ action, sources, edit, successLabel = "On success" }: Props) {
  const list = (outcome: Outcome, label: string) => (
    <fieldset class="followups stack" data-outcome={outcome} aria-label={label}>
      <span class="followup-title">{label}</span>
      <ActionList
        nested
        actions={action[outcome] ?? []}
        sources={sources}
        types={FOLLOW_UP_TYPES}
        addLabel={`${label.toLowerCase()} action`}
        onChange={(actions) => edit({ [outcome]: actions })}
      />
    </fieldset>
  );

  return (
    <>
      {list("onSuccess", successLabel)}
      {list("onError", "On error")}
    </>
  );
}
