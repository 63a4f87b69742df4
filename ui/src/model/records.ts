// The records that the back end keeps and answers. It writes an absent member as null, and it
// accepts any text where a vocabulary is expected, so channels, priorities, statuses and step
// types are plain strings here and every view must cope with one that it does not know.

export type Json = null | boolean | number | string | Json[] | JsonObject;
export type JsonObject = { [key: string]: Json };

export type HttpSpec = {
  method: string;
  url: string;
  headers: Record<string, string>;
  body?: Json;
};

/** A button on a task card. */
export type Action = {
  id: string;
  label: string;
  type: string;
  value?: Json;
  style?: string | null;
  request?: HttpSpec | null;
  event?: string | null;
  data?: Json;
  onSuccess?: EngineAction[];
  onError?: EngineAction[];
  successMessage?: string | null;
  errorMessage?: string | null;
  captured?: Json;
  /** Set when a rule step added it: its templates were filled in then, and a click does not. */
  rendered?: boolean;
};

/** One step of a rule; `type` says which of the other members count. */
export type EngineAction = {
  type: string;
  field?: string | null;
  value?: Json;
  title?: string | null;
  body?: string | null;
  priority?: string | null;
  channel?: string | null;
  sourceId?: string | null;
  dueInMinutes?: Json;
  dueAt?: Json;
  action?: Action | null;
  request?: HttpSpec | null;
  event?: string | null;
  data?: Json;
  message?: string | null;
  prompt?: string | null;
  system?: string | null;
  onSuccess?: EngineAction[];
  onError?: EngineAction[];
};

export type Task = {
  id: string;
  title: string;
  body: string;
  sourceId: string;
  sourceLabel: string;
  channel: string;
  priority: string;
  status: string;
  createdAt: number;
  dueAt?: number | null;
  actions: Action[];
  meta: Json;
  doneAt?: number | null;
  updatedAt?: number | null;
  via?: string | null;
};

export type Trigger = {
  field?: string | null;
  contains: string;
  priority?: string | null;
};

export type Source = {
  id: string;
  label: string;
  channel: string;
  enabled: boolean;
  token: string;
  defaultPriority: string;
  triggers: Trigger[];
  actions: Action[];
};

export type Condition = {
  path: string;
  op: string;
  value?: Json;
};

export type Rule = {
  id: string;
  name: string;
  enabled: boolean;
  event: string;
  sourceId?: string | null;
  match: string;
  conditions: Condition[];
  actions: EngineAction[];
  stopOnMatch?: boolean;
};

export type LogEntry = {
  id: string;
  at: number;
  kind: string;
  ok: boolean;
  title: string;
  detail: string;
};

export type Settings = {
  webhookPort: number;
  alwaysOnTop: boolean;
  dockEdge: string;
  toggleShortcut: string;
  collapsedThickness: number;
  collapsedLength: number;
  windowMode: string;
  freeX?: number | null;
  freeY?: number | null;
  freeWidth?: number | null;
  freeHeight?: number | null;
  aiBaseUrl: string;
  aiModel: string;
  aiApiKey: string;
  relayEnabled: boolean;
  relayUrl: string;
  relayChannel: string;
  relayToken: string;
};

export type AppData = {
  tasks: Task[];
  sources: Source[];
  rules: Rule[];
  activity: LogEntry[];
  settings: Settings;
  version: number;
  /** The keys of the secret settings that did not open here; the back end gives them empty. */
  unopenedSecrets?: string[];
};

export type TaskInput = Partial<Pick<Task, "title" | "body" | "priority" | "dueAt">> & {
  dueInMinutes?: number;
};
export type TaskPatch = Partial<
  Pick<Task, "title" | "body" | "priority" | "status" | "dueAt" | "actions" | "meta">
>;

// With the id of an existing record, only the members that are present change.
export type SourceInput = Partial<Source>;
export type RuleInput = Partial<Rule>;
export type SettingsPatch = Partial<Settings>;

export type ActionReply = {
  data: AppData;
  toast: string | null;
};

export type RuleTestResult = {
  matched: boolean;
  rule_name: string;
  actions_would_fire: number;
  action_summaries: string[];
  error: string | null;
};

export type ShortcutStatus = {
  shortcut: string;
  registered: boolean;
  error: string | null;
};

/** What came of the webhook server's start: it is not started again while the program runs. */
export type WebhookStatus = {
  /** Where it listens, or where it failed to. */
  port: number;
  listening: boolean;
  error: string | null;
};

export type RelayStatus = {
  connected: boolean;
  connecting: boolean;
  url: string;
  lastError: string | null;
  lastConnectAt: number | null;
};

/**
 * The members whose values the page only carries and sends back, such as a rule's steps or a
 * task's `meta`. Within them an integer beyond a double's exact range keeps its exact text; every
 * other number the page computes with, and it reads as a number.
 */
export const CARRIED_MEMBERS: ReadonlySet<string> = new Set([
  "actions",
  "conditions",
  "meta",
  "configValues",
  "default",
  "suggestedRules",
]);
