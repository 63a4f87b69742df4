import type { ActionReply, Api, AppData } from "../model";
import { KnownRecords, OutOfStep } from "./knownRecords";
import type { Shell } from "./shell";

/** The api of the real back end: each method sends one named command through the shell. */
export function createShellApi(shell: Pick<Shell, "invoke">): Api {
  const records = new KnownRecords();

  /**
   * Records travel only in a state, so the answer of a call that came out of step with the shell
   * is made whole with the state afresh (`withState`). The command was carried out, and its
   * answer must not say otherwise.
   */
  const call = async <Answer>(
    command: string,
    args: object = {},
    withState?: (answer: Answer, state: AppData) => Answer,
  ): Promise<Answer> => {
    const message = await shell.invoke(command, args, records.reading());
    try {
      // Read as soon as it arrives: the answers must be read in the order in which they came.
      return records.read<Answer>(message);
    } catch (error) {
      if (!(error instanceof OutOfStep) || !withState) throw error;
      return withState(error.answer as Answer, await call<AppData>("get_state"));
    }
  };
  const state = (command: string, args?: object) =>
    call<AppData>(command, args, (_answer, fresh) => fresh);

  return {
    getState: () => state("get_state"),
    createTask: (input) => state("create_task", { input }),
    updateTask: (id, patch) => state("update_task", { id, patch }),
    deleteTask: (id) => state("delete_task", { id }),
    deleteAllTasks: () => state("delete_all_tasks"),
    deleteTasksBySource: (sourceId) => state("delete_tasks_by_source", { sourceId }),
    triggerAction: (taskId, actionId) =>
      call<ActionReply>("trigger_action", { taskId, actionId }, (reply, data) => ({
        ...reply,
        data,
      })),

    saveSource: (input) => state("save_source", { input }),
    deleteSource: (id) => state("delete_source", { id }),
    testSource: (sourceId) => state("test_source", { sourceId }),

    saveRule: (input) => state("save_rule", { input }),
    deleteRule: (id) => state("delete_rule", { id }),
    reorderRules: (ids) => state("reorder_rules", { ids }),
    testRule: (rule, payload) => call("test_rule", { rule, payload }),
    clearActivity: () => state("clear_activity"),

    setShortcut: (shortcut) => state("set_shortcut", { shortcut }),
    shortcutStatus: () => call("shortcut_status"),
    setSettings: (patch) => state("set_settings", { patch }),
    webhookStatus: () => call("webhook_status"),
    fetchAiModels: (baseUrl = "", apiKey = "") => call("fetch_ai_models", { baseUrl, apiKey }),
    exportData: () => call("export_data"),
    importData: (json) => state("import_data", { json }),

    relayStart: (url, channel, token) => call("relay_start", { url, channel, token }),
    relayStop: () => call("relay_stop"),
    relayStatus: () => call("relay_status"),

    modulesList: () => call("modules_list"),
    reviewModule: (bytes) => call("module_review", { bytes }),
    installModule: (fileName, bytes, reviewedDigest) =>
      call("module_install", { fileName, bytes, reviewedDigest }),
    setModuleEnabled: (id, enabled) => call("module_set_enabled", { id, enabled }),
    saveModuleConfig: (id, config) => call("module_save_config", { id, config }),
    uninstallModule: (id) => call("module_uninstall", { id }),
    createModuleInstance: (moduleId, sourceId) =>
      call("module_create_instance", { moduleId, sourceId }),
    createModuleChannel: (moduleId, label, channel, priority) =>
      state("module_create_channel", { moduleId, label, channel, priority }),
    setPackageEnabled: (moduleId, enabled) =>
      call("module_set_package_enabled", { moduleId, enabled }),
    runModuleNow: (id) => call("module_run_now", { id }),
    stopModuleRun: () => call("module_stop_run"),
    checkModuleUpdates: (indexUrl) => call("module_check_updates", { indexUrl }),
    applyModuleUpdate: (id, url, sha256) => call("module_apply_update", { id, url, sha256 }),

    setDockEdge: (edge) => state("set_dock_edge", { edge }),
    startTrayDrag: () => call("start_tray_drag"),
    setCollapsed: (collapsed) => call("set_collapsed", { collapsed }),
    minimizeWindow: () => call("minimize_window"),
    toggleMaximize: () => call("toggle_maximize"),
    closeWindow: () => call("close_window"),

    pickDirectory: () => call("pick_directory"),
    openExternal: (url) => call("open_external", { url }),
    copyText: (text) => call("copy_text", { text }),
    exitApp: () => call("exit_app"),
  };
}
