import type { Api, ModuleSummary } from "../model";
import { newSource } from "./sources";
import { changeData } from "./store";

let instances: ModuleSummary[] = [];

function mockModule(description: string): ModuleSummary {
  return {
    id: "mock-module",
    moduleId: "mock-module",
    channelId: "s-agent",
    channelLabel: "AI Agent / MCP",
    name: "Mock module",
    version: "1.0.0",
    description,
    author: "preview",
    runtime: "declarative",
    targetSourceId: "s-agent",
    schedule: { kind: "interval", seconds: 900 },
    config: [],
    variables: [],
    actions: [],
    permissions: { network: [], filesystem: [] },
    suggestedRules: [],
    enabled: false,
    configValues: {},
    lastRunAt: null,
    lastStatus: null,
    lastError: null,
  };
}

const list = async () => structuredClone(instances);

function listed(found: ModuleSummary | undefined): ModuleSummary {
  if (!found) throw new Error("Unknown module");
  return found;
}

const instanceOf = (id: string) => instances.find((instance) => instance.id === id);
const packageOf = (id: string) => instances.find((instance) => instance.moduleId === id);

function put(added: ModuleSummary): void {
  instances = [...instances.filter(({ id }) => id !== added.id), structuredClone(added)];
}

function bind(module: ModuleSummary, channelId: string, channelLabel: string): void {
  put({
    ...module,
    id: `${module.moduleId}::${channelId}`,
    channelId,
    channelLabel,
    enabled: false,
  });
}

function patch(key: "id" | "moduleId", id: string, members: Partial<ModuleSummary>) {
  instances = instances.map((entry) => (entry[key] === id ? { ...entry, ...members } : entry));
  return list();
}

/** The module commands of the preview: a list in memory, with no package and no process. */
export const previewModules = {
  modulesList: list,
  setModuleEnabled: (id, enabled) => patch("id", id, { enabled }),
  setPackageEnabled: (moduleId, enabled) => patch("moduleId", moduleId, { enabled }),
  saveModuleConfig: (id, config) =>
    patch("id", id, { configValues: { ...instanceOf(id)?.configValues, ...config } }),
  stopModuleRun: async () => false,
  checkModuleUpdates: async () => [],
  applyModuleUpdate: async (id) => structuredClone(listed(instanceOf(id))),

  async reviewModule() {
    throw new Error("Package review is only available in the Orvi desktop app.");
  },

  async installModule(fileName, { length }) {
    const module = mockModule(
      `Installed from ${fileName} (${length} bytes) in the browser preview`,
    );
    put(module);
    return module;
  },

  uninstallModule(id) {
    instances = instances.filter((instance) => instance.id !== id);
    return list();
  },

  async createModuleInstance(moduleId, sourceId) {
    bind(listed(packageOf(moduleId)), sourceId, sourceId);
    return list();
  },

  createModuleChannel: (moduleId, label, channel, defaultPriority) =>
    changeData((data) => {
      const source = newSource({
        label,
        channel,
        defaultPriority,
        token: "orvi_preview",
        actions: [],
      });
      data.sources.push(source);
      const module = packageOf(moduleId);
      if (module) bind(module, source.id, label);
    }),

  async runModuleNow(id) {
    const instance = listed(instanceOf(id));
    if (!instance.enabled) throw new Error("Module is disabled");
    Object.assign(instance, { lastRunAt: Date.now(), lastStatus: "ok", lastError: null });
    return structuredClone(instance);
  },
} satisfies Partial<Api>;
