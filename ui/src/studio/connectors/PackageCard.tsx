import { useState } from "preact/hooks";
import { api } from "../../bridge";
import { Button } from "../../components/Button";
import { ErrorLine } from "../../components/ErrorLine";
import { IconButton } from "../../components/IconButton";
import { useConfirm } from "../../components/useConfirm";
import { countOf, isolate } from "../../lib/format";
import type { ModuleSummary } from "../../model";
import { describeNeeds } from "./describe";
import { ModuleTitle } from "./ModuleTitle";
import { useAttempt } from "./useAttempt";

type Props = {
  /** All instances of one module. */
  instances: ModuleSummary[];
  onList: (modules: ModuleSummary[]) => void;
};

export function PackageCard({ instances, onList }: Props) {
  const [error, setError] = useState("");
  const [busy, attempt] = useAttempt(setError);
  const [dialog, confirm] = useConfirm();

  const module = instances.at(-1);
  if (!module) return null;
  const { moduleId, name } = module;
  const enabled = instances.filter((instance) => instance.enabled).length;

  const switchAll = () =>
    attempt(() => api.setPackageEnabled(moduleId, enabled === 0).then(onList));
  const uninstall = () =>
    confirm(
      {
        title: "Uninstall module?",
        message: `${isolate(name)}, its code and all ${instances.length} channel instance(s) will be removed.`,
        confirmLabel: "Uninstall",
      },
      () => attempt(() => api.uninstallModule(moduleId).then(onList)),
    );

  return (
    <div class="module-card stack">
      <div class="module-head row">
        <ModuleTitle module={module} />
        <Button small disabled={busy} onClick={switchAll}>
          {enabled === 0 ? "Enable all" : "Disable all"}
        </Button>
        <IconButton
          tiny
          danger
          icon="x"
          title="Uninstall module"
          label={`Uninstall ${name}`}
          onClick={uninstall}
        />
      </div>
      {module.description && <p class="tab-copy">{module.description}</p>}
      <p class="module-meta hint">
        <span>{countOf(instances.length, "channel instance")}</span>
        <span>{enabled} enabled</span>
        <span>{describeNeeds(module.permissions)}</span>
      </p>
      <ErrorLine>{error}</ErrorLine>
      {dialog}
    </div>
  );
}
