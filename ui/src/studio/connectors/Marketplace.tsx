import { useLayoutEffect, useState } from "preact/hooks";
import { Button } from "../../components/Button";
import { ErrorLine } from "../../components/ErrorLine";
import { TextInput } from "../../components/TextInput";
import type { ModuleSummary } from "../../model";
import { MarketplaceRow } from "./MarketplaceRow";
import { fetchIndex, hostOf, type IndexEntry, matchesSearch, type Release } from "./moduleIndex";
import { useAttempt } from "./useAttempt";

type Props = {
  indexUrl: string;
  modules: ModuleSummary[];
  busy: boolean;
  error: string;
  setError: (text: string) => void;
  onInstall: (entry: IndexEntry, release: Release) => void;
};

export function Marketplace({ indexUrl, modules, busy, error, setError, onInstall }: Props) {
  const [entries, setEntries] = useState<IndexEntry[]>([]);
  const [search, setSearch] = useState("");
  const [loading, attempt] = useAttempt((text) =>
    setError(text && `Could not load the marketplace: ${text}`),
  );
  const matching = entries.filter((entry) => matchesSearch(entry, search));

  function load() {
    if (indexUrl) attempt(() => fetchIndex(indexUrl).then(setEntries));
  }

  // biome-ignore lint/correctness/useExhaustiveDependencies: a typed address waits for "Refresh"
  useLayoutEffect(load, []);

  return (
    <div class="module-updates">
      <div class="row">
        <h3 class="section-title">Marketplace</h3>
        <span class="module-host hint truncate grow">{hostOf(indexUrl)}</span>
      </div>
      <div class="row">
        <TextInput
          aria-label="Search the marketplace"
          placeholder="Search connectors…"
          value={search}
          onValue={setSearch}
        />
        <Button disabled={loading} onClick={load}>
          {loading ? "Loading…" : "Refresh"}
        </Button>
      </div>
      <ErrorLine reveal>{error}</ErrorLine>
      {matching.map((entry, index) => (
        <MarketplaceRow
          key={index}
          entry={entry}
          installed={modules.find(({ moduleId }) => moduleId === entry.id)}
          busy={busy}
          onInstall={(release) => onInstall(entry, release)}
        />
      ))}
      {!loading && !error && matching.length === 0 && (
        <p class="hint">No connectors match “{search}”.</p>
      )}
    </div>
  );
}
