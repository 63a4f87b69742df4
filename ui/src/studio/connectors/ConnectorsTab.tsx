import { useState } from "preact/hooks";
import { ErrorLine } from "../../components/ErrorLine";
import { Icon } from "../../components/Icon";
import { groupBy } from "../../lib/lists";
import "./connectors.css";
import { isolate } from "../../lib/format";
import { DropZone } from "./DropZone";
import { Marketplace } from "./Marketplace";
import { PackageCard } from "./PackageCard";
import { PackageReview } from "./PackageReview";
import { UpdatesBlock } from "./UpdatesBlock";
import { useInstaller } from "./useInstaller";
import { type ModuleList, useModuleList } from "./useModuleList";
import { useUpdates } from "./useUpdates";

function listProblem({ loadError, listenError }: ModuleList): string {
  if (loadError) return `Could not refresh modules: ${loadError}`;
  return listenError && `Module status updates unavailable: ${listenError}`;
}

export function ConnectorsTab() {
  const list = useModuleList();
  const [commandError, setError] = useState("");
  const [marketError, setMarketError] = useState("");
  const updates = useUpdates(list, setError);
  const installer = useInstaller({
    setError,
    setMarketError,
    onInstalled(name) {
      updates.reset(`${isolate(name)} installed disabled. Configure and enable it when ready.`);
      list.refresh();
    },
  });
  const { busy, pending } = installer;
  const error = commandError || listProblem(list);
  const packages = [...groupBy(list.modules, ({ moduleId }) => moduleId)];

  return (
    <div class="modules-tab stack">
      <p class="tab-copy">
        Connectors bring outside events into a channel on a schedule. Drop a <code>.omod</code>{" "}
        package to review it before installation, then enable it when ready. Cards, buttons and
        actions stay yours to define in Rules.
      </p>
      <DropZone busy={busy} onFile={installer.review} />
      {pending && (
        <PackageReview
          manifest={pending.manifest}
          busy={busy}
          onCancel={installer.cancel}
          onInstall={() => installer.install(pending)}
        />
      )}
      <UpdatesBlock updates={updates} />
      <Marketplace
        indexUrl={updates.indexUrl}
        modules={list.modules}
        busy={busy}
        error={marketError}
        setError={setMarketError}
        onInstall={installer.download}
      />

      <ErrorLine reveal>{error}</ErrorLine>
      {list.loaded && packages.length === 0 && !error && (
        <p class="empty-note hint row">
          <Icon name="layers" size={14} />
          No modules installed yet.
        </p>
      )}
      {packages.map(([moduleId, instances]) => (
        <PackageCard key={moduleId} instances={instances} onList={list.replace} />
      ))}
    </div>
  );
}
