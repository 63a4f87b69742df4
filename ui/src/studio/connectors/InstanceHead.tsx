import { Button } from "../../components/Button";
import { IconButton } from "../../components/IconButton";
import { Switch } from "../../components/Switch";
import { useConfirm } from "../../components/useConfirm";
import { isolate } from "../../lib/format";
import type { ModuleSummary } from "../../model";
import { ModuleTitle } from "./ModuleTitle";
import type { Instance } from "./useInstance";

/** Removing a module's default instance removes the whole module. */
function removalOf({ id, moduleId, name, channelLabel }: ModuleSummary) {
  return id === moduleId
    ? {
        tooltip: "Uninstall module",
        title: "Uninstall module?",
        message: `${isolate(name)} and its saved state files will be removed.`,
        confirmLabel: "Uninstall",
      }
    : {
        tooltip: "Remove from channel",
        title: "Remove connector?",
        message: `${isolate(name)} will stop feeding ${isolate(channelLabel)}. Its settings for that channel are removed.`,
        confirmLabel: "Remove",
      };
}

export function InstanceHead({ module, instance }: { module: ModuleSummary; instance: Instance }) {
  const { name, enabled, channelId, channelLabel } = module;
  const { busy } = instance;
  const [dialog, confirm] = useConfirm();
  const { tooltip, ...removal } = removalOf(module);

  return (
    <div class="module-head instance-head row wrap">
      <ModuleTitle module={module}>
        <span class="chip" title={channelId}>
          <span class="truncate">{channelLabel || channelId}</span>
        </span>
      </ModuleTitle>
      <div class="instance-controls row">
        <Button
          small
          icon="play"
          title={enabled ? "Run one pass now" : "Enable the module first"}
          disabled={busy || !enabled}
          onClick={instance.run}
        >
          Run now
        </Button>
        {instance.delivered !== undefined && (
          <Button small variant="danger" onClick={instance.stop}>
            Stop
          </Button>
        )}
        <Switch
          checked={enabled}
          label={enabled ? "Disable module" : "Enable module"}
          disabled={busy}
          onChange={instance.setEnabled}
        />
        <IconButton
          tiny
          danger
          icon="x"
          title={tooltip}
          label={`${removal.confirmLabel} ${name}`}
          disabled={busy}
          onClick={() => confirm(removal, instance.remove)}
        />
      </div>
      {dialog}
    </div>
  );
}
