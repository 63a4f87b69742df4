import type { Choice } from "../../lib/vocabulary";
import type { EngineAction, Source } from "../../model";

/** Editors hold no state: they show `action` and hand up the members that an edit replaces. */
export type EditorProps<Edited = EngineAction> = {
  action: Edited;
  sources: Source[];
  edit: (members: Partial<Edited>) => void;
};

export function sourceChoices(sources: Source[]): Choice[] {
  return sources.map(({ id, label }) => ({ value: id, label }));
}
