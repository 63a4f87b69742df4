import { Button } from "../../components/Button";
import { TextInput } from "../../components/TextInput";
import type { Updates } from "./useUpdates";

export function UpdatesBlock({ updates }: { updates: Updates }) {
  const { checking } = updates;
  return (
    <div class="module-updates">
      <div class="row">
        <TextInput
          mono
          aria-label="Module index URL"
          placeholder="Module index URL (https://.../index.json)"
          disabled={checking}
          value={updates.urlText}
          onValue={updates.editUrl}
        />
        <Button disabled={checking || !updates.indexUrl} onClick={updates.check}>
          {checking ? "Checking…" : "Check updates"}
        </Button>
      </div>
      <p class="module-info hint" role="status">
        {updates.status}
      </p>
      {updates.available.map((update, index) => (
        <div key={index} class="module-update-row row">
          <div class="module-title grow">
            <strong dir="auto">{update.name}</strong>
            <span class="module-ver">
              v{update.currentVersion} → v{update.latestVersion}
            </span>
          </div>
          <Button small variant="primary" disabled={checking} onClick={() => updates.apply(update)}>
            Update
          </Button>
        </div>
      ))}
    </div>
  );
}
