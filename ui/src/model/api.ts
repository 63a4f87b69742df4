import type { ModuleReview, ModuleSummary, ModuleUpdate } from "./moduleRecords";
import type {
  ActionReply,
  AppData,
  JsonObject,
  RelayStatus,
  Rule,
  RuleInput,
  RuleTestResult,
  SettingsPatch,
  ShortcutStatus,
  SourceInput,
  TaskInput,
  TaskPatch,
  WebhookStatus,
} from "./records";

/**
 * Everything the page can ask of the back end, one method per command. A failure rejects with a
 * message meant for the user; read it with `errorText`.
 */
export type Api = {
  getState(): Promise<AppData>;
  createTask(input: TaskInput): Promise<AppData>;
  updateTask(id: string, patch: TaskPatch): Promise<AppData>;
  deleteTask(id: string): Promise<AppData>;
  deleteAllTasks(): Promise<AppData>;
  deleteTasksBySource(sourceId: string): Promise<AppData>;
  triggerAction(taskId: string, actionId: string): Promise<ActionReply>;

  saveSource(input: SourceInput): Promise<AppData>;
  deleteSource(id: string): Promise<AppData>;
  testSource(sourceId: string): Promise<AppData>;

  saveRule(input: RuleInput): Promise<AppData>;
  deleteRule(id: string): Promise<AppData>;
  reorderRules(ids: string[]): Promise<AppData>;
  testRule(rule: Rule, payload: string): Promise<RuleTestResult>;
  clearActivity(): Promise<AppData>;

  setShortcut(shortcut: string): Promise<AppData>;
  shortcutStatus(): Promise<ShortcutStatus>;
  setSettings(patch: SettingsPatch): Promise<AppData>;
  webhookStatus(): Promise<WebhookStatus>;
  fetchAiModels(baseUrl?: string, apiKey?: string): Promise<string[]>;
  exportData(): Promise<string>;
  importData(json: string): Promise<AppData>;

  relayStart(url: string, channel: string, token: string): Promise<null>;
  relayStop(): Promise<null>;
  relayStatus(): Promise<RelayStatus>;

  modulesList(): Promise<ModuleSummary[]>;
  reviewModule(bytes: number[]): Promise<ModuleReview>;
  installModule(fileName: string, bytes: number[], reviewedDigest: string): Promise<ModuleSummary>;
  setModuleEnabled(id: string, enabled: boolean): Promise<ModuleSummary[]>;
  saveModuleConfig(id: string, config: JsonObject): Promise<ModuleSummary[]>;
  uninstallModule(id: string): Promise<ModuleSummary[]>;
  createModuleInstance(moduleId: string, sourceId: string): Promise<ModuleSummary[]>;
  createModuleChannel(
    moduleId: string,
    label: string,
    channel: string,
    priority: string,
  ): Promise<AppData>;
  setPackageEnabled(moduleId: string, enabled: boolean): Promise<ModuleSummary[]>;
  runModuleNow(id: string): Promise<ModuleSummary>;
  stopModuleRun(): Promise<boolean>;
  checkModuleUpdates(indexUrl: string): Promise<ModuleUpdate[]>;
  applyModuleUpdate(id: string, url: string, sha256: string): Promise<ModuleSummary>;

  setDockEdge(edge: string): Promise<AppData>;
  startTrayDrag(): Promise<string>;
  setCollapsed(collapsed: boolean): Promise<null>;
  minimizeWindow(): Promise<null>;
  toggleMaximize(): Promise<null>;
  closeWindow(): Promise<null>;

  pickDirectory(): Promise<string | null>;
  openExternal(url: string): Promise<null>;
  copyText(text: string): Promise<null>;
  exitApp(): Promise<null>;
};
