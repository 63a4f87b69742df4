import { useState } from "preact/hooks";
import { api } from "../../bridge";
import { Button } from "../../components/Button";
import { Field } from "../../components/Field";
import { PanelCard } from "../../components/PanelCard";
import { TextInput } from "../../components/TextInput";
import { ToggleRow } from "../../components/ToggleRow";
import { useBusy } from "../../hooks/useBusy";
import { useDraft } from "../../hooks/useDraft";
import { useLetGo } from "../../hooks/useLetGo";
import { errorText } from "../../lib/format";
import { sameJson } from "../../lib/json";
import { saveOf, sentOf } from "../../lib/unopened";
import { DEFAULT_SETTINGS } from "../../lib/vocabulary";
import type { Settings } from "../../model";
import type { CardProps } from "./cardProps";
import { RelayStatusLine } from "./RelayStatusLine";
import { SecretField } from "./SecretField";

type RelayFields = Pick<Settings, "relayUrl" | "relayChannel" | "relayToken">;

function tidy({ relayUrl, relayChannel, relayToken }: RelayFields): RelayFields {
  return {
    relayUrl: relayUrl.trim(),
    relayChannel: relayChannel.trim() || DEFAULT_SETTINGS.relayChannel,
    relayToken: relayToken.trim(),
  };
}

type Props = CardProps & {
  /** The saved token did not open here: it stays saved, and unused, until replaced or let go. */
  tokenUnopened: boolean;
  onError: (error: string) => void;
};

export function RelayCard({ settings, tokenUnopened, operations, onError }: Props) {
  const saved = tidy(settings);
  const [draft, setDraft] = useDraft(saved);
  const [applying, runApply] = useBusy();
  const [removing, runRemoval] = useBusy();
  const [applied, setApplied] = useState(false);
  const [failure, setFailure] = useState("");
  // Apply is for a relay that is on and has somewhere to connect. Only then does a removal wait
  // for it, and a switch forgets one that waits.
  const removalWaitsForApply = settings.relayEnabled && saved.relayUrl !== "";
  const letGo = useLetGo([saved, tokenUnopened, removalWaitsForApply]);
  const savedToken = { unopened: tokenUnopened, letGo: letGo.has("relayToken") };
  const fields = tidy(draft);
  const removesToken = saveOf(savedToken, fields.relayToken) === "remove";
  const changed = !sameJson(fields, saved) || removesToken;

  function edit(patch: Partial<RelayFields>) {
    setDraft({ ...draft, ...patch });
    setApplied(false);
  }

  function letGoToken() {
    if (removalWaitsForApply) {
      letGo.add("relayToken");
      setApplied(false);
      return;
    }
    // Saved at once, which starts nothing: the relay is off, or has no URL.
    runRemoval(() => operations.saveSettings({ relayToken: "" }));
  }

  function report(message: string) {
    setFailure(message);
    onError(message);
  }

  async function apply() {
    setApplied(false);
    report("");
    // A saved token that did not open and stays is not sent, and the back end says in the status
    // why the relay does not start.
    const { relayToken, ...rest } = fields;
    const token = sentOf(savedToken, relayToken);
    try {
      const outcome = await operations.saveSettings(
        token === undefined ? rest : { ...rest, relayToken: token },
      );
      if (!outcome.ok) throw new Error(outcome.error);
      if (token !== undefined) await api.relayStart(rest.relayUrl, rest.relayChannel, token);
      setApplied(true);
    } catch (error) {
      report(`Could not apply relay settings: ${errorText(error)}`);
    }
  }

  return (
    <PanelCard class="relay-card" icon="bolt" title="n8n relay (beta)">
      <p class="tab-copy">
        Orvi keeps an outbound, encrypted socket open to your Cloudflare relay, so n8n can reach it
        without exposing your PC. n8n publishes to{" "}
        <code>{"https://<relay>/publish/<channel>"}</code>; Orvi receives it over the socket and
        feeds it to your rules.
      </p>
      <ToggleRow
        label="Enable relay"
        checked={settings.relayEnabled}
        onChange={(relayEnabled) => operations.saveSettings({ relayEnabled })}
      />
      <Field label="Relay URL">
        <TextInput
          mono
          placeholder="https://relay.example.com"
          value={draft.relayUrl}
          onValue={(relayUrl) => edit({ relayUrl })}
        />
      </Field>
      <Field label="Channel">
        <TextInput
          mono
          placeholder={DEFAULT_SETTINGS.relayChannel}
          value={draft.relayChannel}
          onValue={(relayChannel) => edit({ relayChannel })}
        />
      </Field>
      <SecretField
        label="Relay token"
        noun="token"
        placeholder="shared with n8n"
        saved={savedToken}
        value={draft.relayToken}
        onValue={(relayToken) => edit({ relayToken })}
        onLetGo={letGoToken}
        saveVerb="apply"
        removing={removing}
      />
      <RelayStatusLine />
      <div class="save-row">
        <Button
          variant="primary"
          disabled={!settings.relayEnabled || !fields.relayUrl || !changed || applying}
          onClick={() => runApply(apply)}
        >
          {applying ? "Applying…" : applied ? "Applied" : "Apply relay settings"}
        </Button>
        <p class="hint">Use wss:// in production; ws:// only for a local relay.</p>
      </div>
      {/* The tab's error line announces it, but is scrolled out of sight from here. */}
      {failure && <p class="hint error">{failure}</p>}
    </PanelCard>
  );
}
