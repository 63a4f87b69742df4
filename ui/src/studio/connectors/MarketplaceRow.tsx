import { Button } from "../../components/Button";
import type { ModuleSummary } from "../../model";
import type { IndexEntry, Release } from "./moduleIndex";

type Props = {
  entry: IndexEntry;
  installed: ModuleSummary | undefined;
  busy: boolean;
  onInstall: (release: Release) => void;
};

export function MarketplaceRow({ entry, installed, busy, onInstall }: Props) {
  const { name, description, newest } = entry;
  return (
    <div class="module-update-row row">
      <div class="grow">
        <div class="module-title">
          <strong dir="auto">{name}</strong>
          <span class="module-ver">v{newest?.version ?? "?"}</span>
          {installed && (
            <span class="chip installed">
              <span class="truncate">installed {installed.version}</span>
            </span>
          )}
        </div>
        <p class="hint">{description}</p>
      </div>
      <Button
        small
        variant="primary"
        disabled={busy || !newest}
        onClick={() => newest && onInstall(newest)}
      >
        Install
      </Button>
    </div>
  );
}
