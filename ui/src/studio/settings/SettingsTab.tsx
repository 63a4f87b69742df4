import { useState } from "preact/hooks";
import type { TabProps } from "../tabs";
import { AiCard } from "./ai/AiCard";
import { BackupCard } from "./BackupCard";
import { RelayCard } from "./RelayCard";
import "./SettingsTab.css";
import { ShortcutCard } from "./ShortcutCard";
import { SoundsCard } from "./SoundsCard";
import { WebhookCard } from "./WebhookCard";
import { WindowCard } from "./WindowCard";

export function SettingsTab({ data: { settings, unopenedSecrets = [] }, operations }: TabProps) {
  // The error line of the first card also reports a failure of the relay card.
  const [error, setError] = useState("");
  const card = { settings, operations };

  return (
    <>
      <ShortcutCard {...card} error={error} onError={setError} />
      <AiCard {...card} keyUnopened={unopenedSecrets.includes("aiApiKey")} />
      <WindowCard {...card} />
      <SoundsCard />
      <WebhookCard {...card} />
      <RelayCard
        {...card}
        tokenUnopened={unopenedSecrets.includes("relayToken")}
        onError={setError}
      />
      <BackupCard onRestored={operations.restoreBackup} />
    </>
  );
}
