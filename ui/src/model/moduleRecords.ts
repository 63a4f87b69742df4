import type { Json, JsonObject } from "./records";

export type ConfigField = {
  key: string;
  label: string;
  type: string;
  required: boolean;
  options: string[];
  default: Json;
  help: string;
};

export type ModuleVariable = {
  path: string;
  label: string;
  type: string;
};

export type ChannelActionDecl = {
  id: string;
  label: string;
  description: string;
  danger: boolean;
  confirm: string;
  closesCard: boolean;
};

export type ModulePermissions = {
  network: string[];
  filesystem: string[];
};

/** The members of a package's manifest that reach the page both in reviews and in summaries. */
export type ModuleManifest = {
  id: string;
  name: string;
  version: string;
  description: string;
  author: string;
  runtime: string;
  targetSourceId: string;
  schedule: { kind: string; seconds: number };
  config: ConfigField[];
  variables: ModuleVariable[];
  actions: ChannelActionDecl[];
  permissions: ModulePermissions;
  /** Exactly as the package wrote them: an element need not be a rule, or even an object. */
  suggestedRules: Json[];
};

/** One module bound to one channel. Its `id` names the instance, `moduleId` the package. */
export type ModuleSummary = ModuleManifest & {
  moduleId: string;
  channelId: string;
  channelLabel: string;
  enabled: boolean;
  configValues: JsonObject;
  /** Fields whose saved texts did not open here, given empty; absent in older answers. */
  unopenedFields?: string[];
  lastRunAt: number | null;
  lastStatus: string | null;
  lastError: string | null;
};

export type ModuleReview = {
  manifest: ModuleManifest;
  digest: string;
};

export type ModuleUpdate = {
  id: string;
  name: string;
  currentVersion: string;
  latestVersion: string;
  url: string;
  sha256: string;
};

export type ModuleProgress = {
  moduleId: string;
  delivered: number;
};
