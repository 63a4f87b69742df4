import { useLayoutEffect, useState } from "preact/hooks";
import { Button } from "../../../components/Button";
import { ErrorLine } from "../../../components/ErrorLine";
import { Field } from "../../../components/Field";
import { FieldGroup } from "../../../components/FieldGroup";
import { PanelCard } from "../../../components/PanelCard";
import { Segmented } from "../../../components/Segmented";
import { TextInput } from "../../../components/TextInput";
import { useBusy } from "../../../hooks/useBusy";
import { useLetGo } from "../../../hooks/useLetGo";
import { saveOf } from "../../../lib/unopened";
import { DEFAULT_SETTINGS } from "../../../lib/vocabulary";
import type { CardProps } from "../cardProps";
import { SecretField } from "../SecretField";
import {
  type AiForm,
  baseUrlTyped,
  canSave,
  formOf,
  modelsFetched,
  providerChosen,
  settingsOf,
  UNOPENED_KEY_ERROR,
} from "./aiForm";
import { ModelPicker } from "./ModelPicker";
import { isLocalUrl, OPENROUTER_URL, PROVIDERS, providerOf } from "./providers";
import { useModelFetch } from "./useModelFetch";

const PROVIDER_CHOICES = PROVIDERS.map(({ label, baseUrl }) => ({ label, value: baseUrl }));

type Props = CardProps & {
  /** The saved key did not open here: it stays saved, and unused, until replaced or let go. */
  keyUnopened: boolean;
};

export function AiCard({ settings, keyUnopened, operations }: Props) {
  const { aiBaseUrl, aiModel, aiApiKey } = settings;
  const [form, setForm] = useState(() => formOf(settings));
  const [saving, runSave] = useBusy();
  const [saved, setSaved] = useState(false);
  const { fetching, error, start, refuse, disown } = useModelFetch();
  const letGo = useLetGo([aiBaseUrl, aiModel, aiApiKey, keyUnopened]);
  const savedKey = { unopened: keyUnopened, letGo: letGo.has("aiApiKey") };
  const local = isLocalUrl(form.aiBaseUrl);
  const hasUrl = form.aiBaseUrl.trim() !== "";

  useLayoutEffect(() => {
    disown();
    setForm(formOf({ aiBaseUrl, aiModel, aiApiKey }));
  }, [aiBaseUrl, aiModel, aiApiKey, disown]);

  const update = (patch: Partial<AiForm>) => setForm((current) => ({ ...current, ...patch }));

  function edit(patch: Partial<AiForm>) {
    update(patch);
    setSaved(false);
  }

  /** Models that are still on their way belong to the endpoint as it was. */
  function editEndpoint(patch: Partial<AiForm>) {
    disown();
    edit(patch);
  }

  function chooseProvider(baseUrl: string) {
    const provider = providerOf(baseUrl);
    if (provider) editEndpoint(providerChosen(provider));
  }

  function letGoKey() {
    letGo.add("aiApiKey");
    setSaved(false);
  }

  function fetchModels() {
    if (saveOf(savedKey, form.aiApiKey) === "keep") return refuse(UNOPENED_KEY_ERROR);
    start(form.aiBaseUrl, form.aiApiKey, (models) => update(modelsFetched(form.aiBaseUrl, models)));
  }

  const save = async () => setSaved((await operations.saveSettings(settingsOf(form, savedKey))).ok);

  return (
    <PanelCard class="ai-card" icon="bolt" title="AI decisions (BYOK)">
      <p class="tab-copy">
        Add an optional AI step to any rule. Orvi sends your prompt to an OpenAI-compatible endpoint
        and parses the JSON reply into <code>{"{{response.*}}"}</code>. Your key is encrypted at
        rest (AES-256-GCM, under a per-user key file kept outside the data folder) and stored only
        in the local JSON file on this PC.
      </p>
      <div class="field">
        <Segmented
          label="AI provider"
          choices={PROVIDER_CHOICES}
          value={form.aiBaseUrl}
          onValue={chooseProvider}
        />
        <p class="hint">
          Changing providers keeps your current key. Check it before fetching models or saving.
        </p>
      </div>
      <Field label="Base URL">
        <TextInput
          mono
          placeholder={DEFAULT_SETTINGS.aiBaseUrl}
          value={form.aiBaseUrl}
          onValue={(text) => editEndpoint(baseUrlTyped(text))}
        />
      </Field>
      <SecretField
        label={local ? "API key (optional for local)" : "API key"}
        noun="key"
        placeholder={local ? "not needed locally" : "sk-…"}
        clearable={!local}
        saved={savedKey}
        value={form.aiApiKey}
        onValue={(key) => editEndpoint({ aiApiKey: key })}
        onLetGo={letGoKey}
      />
      <FieldGroup label="Model">
        <div class="row model-row">
          <ModelPicker
            model={form.aiModel}
            lists={form}
            onChoose={(model) => edit({ aiModel: model })}
            onBrowse={update}
          />
          <Button disabled={fetching || !hasUrl} onClick={fetchModels}>
            {fetching ? "Fetching…" : "Fetch models"}
          </Button>
        </div>
        {error ? (
          <ErrorLine>Failed to load models: {error}</ErrorLine>
        ) : (
          <p class="hint">
            {form.all.length} model(s) available · Order: provider / base URL → API key → model
          </p>
        )}
        {!hasUrl && <p class="hint">Enter a base URL (e.g. {OPENROUTER_URL}) to fetch models.</p>}
      </FieldGroup>
      <div class="save-row">
        <Button
          variant="primary"
          disabled={saving || !canSave(form, settings, savedKey)}
          onClick={() => runSave(save)}
        >
          {saving ? "Saving…" : saved ? "Saved" : "Save AI settings"}
        </Button>
        <p class="hint">
          {local
            ? "Local endpoints work without a key."
            : "OpenAI-compatible: OpenAI, OpenRouter, Azure-compatible gateways, Ollama."}
        </p>
      </div>
    </PanelCard>
  );
}
