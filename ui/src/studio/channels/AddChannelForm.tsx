import { useState } from "preact/hooks";
import { Button } from "../../components/Button";
import { PanelCard } from "../../components/PanelCard";
import { type ChoiceGroup, Select } from "../../components/Select";
import { TextInput } from "../../components/TextInput";
import { useBusy } from "../../hooks/useBusy";
import { groupBy } from "../../lib/lists";
import { CHANNELS, PRIORITIES } from "../../lib/vocabulary";
import type { ModuleSummary, Source } from "../../model";
import type { Operations } from "../../state/operations";

const BUILT_IN = "builtin:";
const CONNECTOR = "connector:";
const EMPTY_FORM = { name: "", type: `${BUILT_IN}other`, priority: "normal" };
const DEFAULT_PRIORITIES = PRIORITIES.map((value) => ({ value, label: `default ${value}` }));

function channelTypes(modules: ModuleSummary[]): ChoiceGroup[] {
  const builtIn = CHANNELS.map(({ value, label }) => ({ value: BUILT_IN + value, label }));
  const connectors = [...groupBy(modules, ({ moduleId }) => moduleId)].map(([id, [first]]) => ({
    value: CONNECTOR + id,
    label: first?.name || id,
  }));
  return [
    { label: "Built in · webhook", choices: builtIn },
    { label: "Connectors", choices: connectors },
  ].filter(({ choices }) => choices.length > 0);
}

type Props = {
  sources: Source[];
  modules: ModuleSummary[];
  operations: Operations;
};

export function AddChannelForm({ sources, modules, operations }: Props) {
  const [form, setForm] = useState(EMPTY_FORM);
  const [, runOnce] = useBusy();
  const edit = (members: Partial<typeof form>) => setForm({ ...form, ...members });
  const label = form.name.trim();
  const connectorId = form.type.startsWith(CONNECTOR) && form.type.slice(CONNECTOR.length);

  function add() {
    if (!connectorId) {
      const channel = form.type.slice(BUILT_IN.length);
      return operations.saveSource({ label, channel, defaultPriority: form.priority });
    }
    // The new channel is of the same kind as the one that the module was written for.
    const module = modules.find(({ moduleId }) => moduleId === connectorId);
    const kind = sources.find(({ id }) => id === module?.targetSourceId)?.channel;
    const channel = CHANNELS.find(({ value }) => value === kind)?.value ?? "other";
    return operations.createModuleChannel(connectorId, label, channel, form.priority);
  }

  function submit(event: Event) {
    event.preventDefault();
    if (!label) return;
    const submitted = form;
    runOnce(async () => {
      // What was typed meanwhile stays.
      if ((await add()).ok) setForm((current) => (current === submitted ? EMPTY_FORM : current));
    });
  }

  return (
    <PanelCard icon="plus" title="Add a channel" class="add-source">
      <form class="stack" onSubmit={submit}>
        <TextInput
          aria-label="Channel name"
          placeholder="Channel name, e.g. Helpdesk tickets"
          value={form.name}
          onValue={(name) => edit({ name })}
        />
        <div class="row wrap">
          <Select
            aria-label="Channel type"
            choices={channelTypes(modules)}
            value={form.type}
            onValue={(type) => edit({ type })}
          />
          <Select
            aria-label="Default priority"
            choices={DEFAULT_PRIORITIES}
            value={form.priority}
            onValue={(priority) => edit({ priority })}
          />
          <Button type="submit" variant="primary" disabled={!label}>
            {connectorId ? "Add connector channel" : "Add channel"}
          </Button>
        </div>
        {connectorId && (
          <p class="hint">
            Creates the channel with {connectorId} as its input. Configure it after adding.
          </p>
        )}
      </form>
    </PanelCard>
  );
}
