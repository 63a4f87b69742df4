import { Button } from "../../components/Button";
import { ErrorLine } from "../../components/ErrorLine";
import { FieldGroup } from "../../components/FieldGroup";
import { PanelCard } from "../../components/PanelCard";
import { TextInput } from "../../components/TextInput";
import { useDraft } from "../../hooks/useDraft";
import { serverUrl } from "../../lib/format";
import { useWebhookWarning } from "../useWebhookWarning";
import type { CardProps } from "./cardProps";

export function WebhookCard({ settings: { webhookPort }, operations }: CardProps) {
  // An object, so that a refused character still makes a render, which takes it out of the input.
  const [{ digits }, setDraft] = useDraft({ digits: String(webhookPort) });
  const unserved = useWebhookWarning(webhookPort);
  const port = Number(digits);
  const changed = port !== webhookPort;
  const hint = changed
    ? "Port changes take effect after restarting Orvi."
    : `Endpoint: ${serverUrl(webhookPort, "/ingest/<sourceId>")}`;

  return (
    <PanelCard icon="gear" title="Webhook server">
      <FieldGroup label="Port" hint={hint}>
        <div class="row">
          <TextInput
            mono
            class="narrow"
            inputMode="numeric"
            aria-label="Port"
            value={digits}
            onValue={(text) => setDraft({ digits: text.replace(/\D/g, "") })}
          />
          <Button
            variant="primary"
            disabled={!changed || port < 1024 || port > 65535}
            onClick={() => operations.saveSettings({ webhookPort: port })}
          >
            Save
          </Button>
        </div>
      </FieldGroup>
      <ErrorLine>{unserved}</ErrorLine>
    </PanelCard>
  );
}
