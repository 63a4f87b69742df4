import type { Api } from "../model";
import { KnownRecords } from "./knownRecords";
import type { Shell } from "./shell";

/** The api of the real back end: each method sends one named command through the shell. */
export function createShellApi(shell: Pick<Shell, "invoke">): Api {
  const records = new KnownRecords();
  // Read as soon as it arrives: the answers must be read in the order in which they came.
  const call = async <Answer>(command: string, args: object = {}) =>
    records.read<Answer>(await shell.invoke(command, args, records.reading()));

  return {
    getState: () => call("get_state"),
    createTask: (input) => call("create_task", { input }),
    updateTask: (id, patch) => call("update_task", { id, patch }),
    deleteTask: (id) => call("delete_task", { id }),
    deleteAllTasks: () => call("delete_all_tasks"),
    deleteTasksBySource: (sourceId) => call("delete_tasks_by_source", { sourceId }),
    triggerAction: (taskId, actionId) => call("trigger_action", { taskId, actionId }),

    saveSource: (input) => call("save_source", { input }),
    deleteSource: (id) => call("delete_source", { id }),
    testSource: (sourceId) => call("test_source", { sourceId }),

    saveRule: (input) => call("save_rule", { input }),
    deleteRule: (id) => call("delete_rule", { id }),
    reorderRules: (ids) => call("reorder_rules", { ids }),
    testRule: (rule, payload) => call("test_rule", { rule, payload }),
    clearActivity: () => call("clear_activity"),

    setShortcut: (shortcut) => call("set_shortcut", { shortcut }),
    shortcutStatus: () => call("shortcut_status"),
    setSettings: (patch) => call("set_settings", { patch }),
    webhookStatus: () => call("webhook_status"),
    fetchAiModels: (baseUrl = "", apiKey = "") => call("fetch_ai_models", { baseUrl, apiKey }),
    exportData: () => call("export_data"),
    importData: (json) => call("import_data", { json }),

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
      call("module_create_channel", { moduleId, label, channel, priority }),
    setPackageEnabled: (moduleId, enabled) =>
      call("module_set_package_enabled", { moduleId, enabled }),
    runModuleNow: (id) => call("module_run_now", { id }),
    stopModuleRun: () => call("module_stop_run"),
    checkModuleUpdates: (indexUrl) => call("module_check_updates", { indexUrl }),
    applyModuleUpdate: (id, url, sha256) => call("module_apply_update", { id, url, sha256 }),

    setDockEdge: (edge) => call("set_dock_edge", { edge }),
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
