import { parseJson } from "../lib/json";
import { cycleNext } from "../lib/lists";
import type { Api, AppData, RelayStatus, SettingsPatch } from "../model";
import { clickButton, copyToClipboard, openInNewWindow } from "./buttons";
import { dryRun } from "./dryRun";
import { createTask, reorderRules, saveRule, saveSource, testSource, updateTask } from "./edits";
import { previewModules } from "./previewModules";
import { changeData, completeData, readData } from "./store";

const EDGES_CLOCKWISE = ["right", "bottom", "left", "top"];

let relay: RelayStatus = {
  connected: false,
  connecting: false,
  url: "",
  lastError: null,
  lastConnectAt: null,
};

/** The port that the preview's server was started on: it keeps it, as the real one does. */
let webhookPort: number | undefined;

const nothing = async () => null;

async function closeWindow() {
  window.close();
  return null;
}

const setSettings = (patch: SettingsPatch) =>
  changeData((data) => Object.assign(data.settings, patch));

function remove<List extends "tasks" | "sources" | "rules" | "activity">(
  list: List,
  matches: (record: AppData[List][number]) => boolean = () => true,
) {
  return changeData((data) => {
    Object.assign(data, { [list]: data[list].filter((record) => !matches(record)) });
  });
}

/**
 * A simulated back end, so that every view can be tried in an ordinary browser. It keeps its data
 * in local storage and touches no network, process or file. Where it differs from the real back
 * end, the real one is right.
 */
export const previewApi: Api = {
  ...previewModules,

  getState: async () => readData(),
  createTask: (input) => changeData((data) => createTask(data, input)),
  updateTask: (id, patch) => changeData((data) => updateTask(data, id, patch)),
  deleteTask: (id) => remove("tasks", (task) => task.id === id),
  deleteAllTasks: () => remove("tasks"),
  deleteTasksBySource: (sourceId) => remove("tasks", (task) => task.sourceId === sourceId),
  async triggerAction(taskId, actionId) {
    let toast = "";
    const data = await changeData((draft) => {
      toast = clickButton(draft, taskId, actionId);
    });
    return { data, toast };
  },

  saveSource: (input) => changeData((data) => saveSource(data, input)),
  deleteSource: (id) => remove("sources", (source) => source.id === id),
  testSource: (sourceId) => changeData((data) => testSource(data, sourceId)),

  saveRule: (input) => changeData((data) => saveRule(data, input)),
  deleteRule: (id) => remove("rules", (rule) => rule.id === id),
  reorderRules: (ids) => changeData((data) => reorderRules(data, ids)),
  testRule: async (rule, payload) => dryRun(rule, payload, readData().settings.webhookPort),
  clearActivity: () => remove("activity"),

  setSettings,
  setShortcut: (toggleShortcut) => setSettings({ toggleShortcut }),
  shortcutStatus: async () => ({
    shortcut: readData().settings.toggleShortcut,
    registered: true,
    error: null,
  }),
  async webhookStatus() {
    webhookPort ??= readData().settings.webhookPort;
    return { port: webhookPort, listening: true, error: null };
  },
  fetchAiModels: async () => ["gpt-4o-mini", "gpt-4o", "llama3.1", "claude-3.5-sonnet"],
  exportData: async () => JSON.stringify(readData(), null, 2),
  async importData(json) {
    const backup = parseJson<Partial<AppData> | null>(json);
    if (!backup?.settings || backup.settings.webhookPort === 0) {
      throw new Error("Invalid backup: missing settings");
    }
    return changeData((data) => Object.assign(data, completeData(backup)));
  },

  relayStatus: async () => ({ ...relay }),
  async relayStart(url) {
    relay = { connected: true, connecting: false, url, lastError: null, lastConnectAt: Date.now() };
    return null;
  },
  async relayStop() {
    relay = { ...relay, connected: false, connecting: false };
    return null;
  },

  setDockEdge: (dockEdge) => setSettings({ dockEdge }),
  async startTrayDrag() {
    const dockEdge = cycleNext(EDGES_CLOCKWISE, readData().settings.dockEdge || "right");
    await setSettings({ dockEdge });
    return dockEdge;
  },
  setCollapsed: nothing,
  minimizeWindow: nothing,
  toggleMaximize: nothing,
  closeWindow,

  pickDirectory: nothing,
  openExternal: async (url) => openInNewWindow(url),
  copyText: copyToClipboard,
  exitApp: closeWindow,
};
