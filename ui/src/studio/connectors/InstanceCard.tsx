import { Fragment } from "preact";
import { Button } from "../../components/Button";
import { ErrorLine } from "../../components/ErrorLine";
import { UnopenedNote } from "../../components/UnopenedNote";
import { classes } from "../../lib/classes";
import { isJsonObject } from "../../lib/json";
import { ConfigFieldEditor } from "./ConfigFieldEditor";
import "./connectors.css";
import { describeNeeds, describeSchedule, timeAgo } from "./describe";
import { InstanceHead } from "./InstanceHead";
import { type InstanceProps, suggestedName, useInstance } from "./useInstance";

/** One module bound to one channel: its state, its runs and its configuration. */
export function InstanceCard(props: InstanceProps) {
  const { module } = props;
  const { lastStatus, lastError } = module;
  const instance = useInstance(props);
  const { busy, config, configChanged, delivered, error } = instance;
  const suggestedRules = module.suggestedRules.filter(isJsonObject);

  return (
    <div class={classes("module-card stack", module.enabled && "on")}>
      <InstanceHead module={module} instance={instance} />
      {module.description && <p class="tab-copy">{module.description}</p>}
      {delivered !== undefined && (
        <p class="module-info hint">Running… {delivered} signal(s) sent</p>
      )}
      <p class="module-meta hint">
        <span>
          channel <code>{module.channelLabel || module.channelId}</code>
        </span>
        <span>{describeSchedule(module.schedule)}</span>
        <span>last run {timeAgo(module.lastRunAt, Date.now())}</span>
        {lastStatus && (
          <span class={`module-status ${lastStatus === "ok" ? "ok" : "bad"}`}>{lastStatus}</span>
        )}
        <span>{describeNeeds(module.permissions)}</span>
      </p>
      <ErrorLine>{lastError}</ErrorLine>
      {configChanged && (
        <p class="hint">
          Run now uses the saved configuration. Save your changes first to include them.
        </p>
      )}

      {module.config.length > 0 && (
        <div class="module-section stack">
          {module.config.map((field) => (
            <Fragment key={field.key}>
              <ConfigFieldEditor
                field={field}
                value={config[field.key] ?? null}
                onValue={(value) =>
                  instance.setConfig((current) => ({ ...current, [field.key]: value }))
                }
              />
              <UnopenedNote
                what="value"
                saved={instance.savedOf(field.key)}
                typed={config[field.key]}
                onLetGo={() => instance.letGo(field.key)}
              />
            </Fragment>
          ))}
          <Button variant="primary" disabled={busy || !configChanged} onClick={instance.saveConfig}>
            Save config
          </Button>
        </div>
      )}

      {suggestedRules.length > 0 && (
        <div class="module-section module-suggestions stack">
          <h3 class="section-title">Suggested rules</h3>
          {suggestedRules.map((rule, index) => (
            <Button key={index} small disabled={busy} onClick={() => instance.addRule(rule)}>
              + {suggestedName(rule) || "Add preset rule"}
            </Button>
          ))}
        </div>
      )}

      <p class="module-info hint" role="status">
        {instance.info}
      </p>
      {/* A failed run is already told above. */}
      <ErrorLine reveal>{error !== lastError && error}</ErrorLine>
    </div>
  );
}
