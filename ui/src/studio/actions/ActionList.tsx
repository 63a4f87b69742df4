import { Icon } from "../../components/Icon";
import { Select } from "../../components/Select";
import { removeAt, replaceAt } from "../../lib/lists";
import type { Choice } from "../../lib/vocabulary";
import type { EngineAction, Source } from "../../model";
import { defaultAction } from "../../model/actionDefaults";
import { ActionEditor } from "./ActionEditor";
import "./actions.css";

type Props = {
  actions: EngineAction[];
  sources: Source[];
  onChange: (actions: EngineAction[]) => void;
  /** The action types that can be added. */
  types: Choice[];
  addLabel: string;
  nested?: boolean;
};

/** An editor for each action of a list, and the picker that adds one. */
export function ActionList({ actions, sources, onChange, types, addLabel, nested }: Props) {
  return (
    <>
      {actions.map((action, index) => (
        <ActionEditor
          key={index}
          action={action}
          index={index}
          nested={nested}
          sources={sources}
          edit={(members) => onChange(replaceAt(actions, index, { ...action, ...members }))}
          onRemove={() => onChange(removeAt(actions, index))}
        />
      ))}
      <div class="add-action">
        <Select
          class="add-action-select"
          aria-label={addLabel}
          choices={[{ value: "", label: `+ ${addLabel}…` }, ...types]}
          value=""
          menu
          onValue={(type) => onChange([...actions, defaultAction(type)])}
        />
        {/* Covers the select's own text with the icon that the rest of the page uses for adding. */}
        <span class="add-action-face row" aria-hidden="true">
          <Icon name="plus" size={13} stroke={2} />
          <span class="truncate">{addLabel}…</span>
        </span>
      </div>
    </>
  );
}
