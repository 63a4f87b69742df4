import { defaultButtons } from "../lib/vocabulary";
import type { Source, SourceInput } from "../model";

const randomRun = () => Math.random().toString(36).slice(2, 10);

/** An enabled source with a new id and token, apart from what `members` says. */
export function newSource(members: SourceInput): Source {
  return {
    id: crypto.randomUUID(),
    label: "New source",
    channel: "other",
    enabled: true,
    token: `orvi_${randomRun()}${randomRun()}`,
    defaultPriority: "normal",
    triggers: [],
    actions: defaultButtons(),
    ...members,
  };
}
