import { useState } from "preact/hooks";
import { api, onModulesProgress } from "../../bridge";
import { useDraft } from "../../hooks/useDraft";
import { useGeneration } from "../../hooks/useGeneration";
import { useLetGo } from "../../hooks/useLetGo";
import { errorText } from "../../lib/format";
import { sameJson } from "../../lib/json";
import { type SavedSecret, saveOf, sentOf } from "../../lib/unopened";
import type { JsonObject, ModuleSummary } from "../../model";
import type { Operations } from "../../state/operations";
import { useAttempt } from "./useAttempt";
import type { ModuleList } from "./useModuleList";

export type InstanceProps = {
  module: ModuleSummary;
  list: ModuleList;
  saveRule: Operations["saveRule"];
};

export type Instance = ReturnType<typeof useInstance>;

export function suggestedName({ name }: JsonObject): string {
  return typeof name === "string" ? name : "";
}

/** What a save sends: a value that did not open stays saved until replaced or let go. */
function configToSave(config: JsonObject, savedOf: (key: string) => SavedSecret): JsonObject {
  return Object.fromEntries(
    Object.entries(config).flatMap(([key, value]) => {
      const sent = sentOf(savedOf(key), value);
      return sent === undefined ? [] : [[key, sent]];
    }),
  );
}

/** What can be done to a module instance, one thing at a time; only `stop` never waits. */
export function useInstance({ module, list, saveRule }: InstanceProps) {
  const { id, moduleId } = module;
  const [config, setConfig] = useDraft(module.configValues);
  const [info, setInfo] = useState("");
  const [error, setError] = useState("");
  /** Absent unless a run that this card started is under way. */
  const [delivered, setDelivered] = useState<number>();
  const [busy, attempt] = useAttempt(setError);
  const stopRequest = useGeneration();
  const unopened = module.unopenedFields ?? [];
  const letGo = useLetGo([module.configValues, unopened]);
  const savedOf = (key: string) => ({ unopened: unopened.includes(key), letGo: letGo.has(key) });
  const removes = unopened.some((key) => saveOf(savedOf(key), config[key]) === "remove");

  const act = (work: () => Promise<void>) =>
    attempt(() => {
      setInfo("");
      return work();
    });

  async function run() {
    setDelivered(0);
    const unsubscribe = onModulesProgress((progress) => {
      if (progress.moduleId === moduleId) setDelivered(progress.delivered);
    });
    let outcome = "";
    try {
      const { lastStatus } = await api.runModuleNow(id).finally(list.refresh);
      outcome = `Run completed: ${lastStatus ?? "status unavailable"}`;
    } finally {
      unsubscribe();
      stopRequest.disown();
      setDelivered(undefined);
      setInfo(outcome);
    }
  }

  async function saveConfig() {
    const modules = await api.saveModuleConfig(id, configToSave(config, savedOf));
    list.replace(modules);
    // A new secret comes back as the same mask as the old one, which the draft would not notice.
    const stored = modules.find((entry) => entry.id === id)?.configValues ?? config;
    setConfig((current) => (current === config ? stored : current));
    setInfo("Config saved");
  }

  async function addRule(rule: JsonObject) {
    const outcome = await saveRule(rule);
    if (outcome.ok) setInfo(`Rule added: ${suggestedName(rule) || "preset"}`);
    else setError(outcome.error);
  }

  return {
    config,
    setConfig,
    /** Removing a saved value that did not open counts as a change of the config. */
    configChanged: removes || !sameJson(config, module.configValues),
    savedOf,
    letGo: letGo.add,
    info,
    error,
    delivered,
    busy,

    run: () => act(run),
    saveConfig: () => act(saveConfig),
    addRule: (rule: JsonObject) => act(() => addRule(rule)),
    setEnabled: (enabled: boolean) =>
      act(() => api.setModuleEnabled(id, enabled).then(list.replace)),
    remove: () => act(() => api.uninstallModule(id).then(list.replace)),

    stop() {
      const runGoesOn = stopRequest.begin();
      api.stopModuleRun().then(
        (stopping) => runGoesOn() && setInfo(stopping ? "Stopping…" : "Stop requested"),
        (failure) => setError(errorText(failure)),
      );
    },
  };
}
