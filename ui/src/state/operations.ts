import { api } from "../bridge";
import { errorText } from "../lib/format";
import { cycleNext } from "../lib/lists";
import { PRIORITIES } from "../lib/vocabulary";
import type {
  Action,
  AppData,
  RuleInput,
  SettingsPatch,
  SourceInput,
  Task,
  TaskInput,
} from "../model";
import type { SetData } from "./useAppData";
import type { ShowToast } from "./useToast";

/** How a change ended. A failure was already shown as a toast; a form only keeps its edits. */
export type Outcome = { ok: true } | { ok: false; error: string };

export type Operations = ReturnType<typeof createOperations>;

type Toasts = {
  success?: string;
  failure: (error: string) => string;
};

const because = (what: string) => (error: string) => `${what}: ${error}`;

/** What the user can do to the data. Each operation takes the answer as the new copy. */
export function createOperations(setData: SetData, showToast: ShowToast) {
  async function change(answer: Promise<AppData>, toasts: Toasts): Promise<Outcome> {
    try {
      setData(await answer);
      showToast(toasts.success ?? "");
      return { ok: true };
    } catch (error) {
      console.error(error);
      showToast(toasts.failure(errorText(error)));
      return { ok: false, error: errorText(error) };
    }
  }

  async function clickButton(task: Task, action: Action): Promise<AppData> {
    const reply = await api.triggerAction(task.id, action.id);
    showToast(reply.toast ?? "");
    return reply.data;
  }

  return {
    runAction: (task: Task, action: Action) =>
      change(clickButton(task, action), { failure: (error) => error || "Action failed" }),

    addTask: (input: TaskInput) =>
      change(api.createTask(input), {
        success: "Task added",
        failure: because("Could not add task"),
      }),

    cyclePriority: (task: Task) =>
      change(api.updateTask(task.id, { priority: cycleNext(PRIORITIES, task.priority) }), {
        failure: because("Could not change priority"),
      }),

    deleteTask: (id: string) =>
      change(api.deleteTask(id), {
        success: "Task deleted",
        failure: because("Could not delete task"),
      }),

    deleteAllTasks: () =>
      change(api.deleteAllTasks(), {
        success: "All tasks deleted",
        failure: because("Could not delete tasks"),
      }),

    deleteTasksBySource: (sourceId: string) =>
      change(api.deleteTasksBySource(sourceId), {
        success: "Source tasks deleted",
        failure: because("Could not delete source tasks"),
      }),

    saveSource: (input: SourceInput) =>
      change(api.saveSource(input), { failure: because("Could not save source") }),

    createModuleChannel: (moduleId: string, label: string, channel: string, priority: string) =>
      change(api.createModuleChannel(moduleId, label, channel, priority), {
        success: "Channel created",
        failure: because("Could not create channel"),
      }),

    deleteSource: (id: string) =>
      change(api.deleteSource(id), {
        success: "Source deleted",
        failure: because("Could not delete source"),
      }),

    testSource: (id: string) =>
      change(api.testSource(id), {
        success: "Test webhook sent through the engine",
        failure: () => "Test webhook failed",
      }),

    saveRule: (input: RuleInput) =>
      change(api.saveRule(input), { failure: because("Could not save rule") }),

    deleteRule: (id: string) =>
      change(api.deleteRule(id), {
        success: "Rule deleted",
        failure: because("Could not delete rule"),
      }),

    reorderRules: (ids: string[]) =>
      change(api.reorderRules(ids), { failure: () => "Could not reorder rules" }),

    clearActivity: () =>
      change(api.clearActivity(), { failure: because("Could not clear activity") }),

    saveSettings: (patch: SettingsPatch) =>
      change(api.setSettings(patch), { failure: because("Could not save settings") }),

    setDockEdge: (edge: string) =>
      change(api.setDockEdge(edge), { failure: because("Could not change tray position") }),

    /** Takes over the edge that a drag of the strip ended at, ahead of the next reload. */
    noteDockEdge: (dockEdge: string) =>
      setData((data) => data && { ...data, settings: { ...data.settings, dockEdge } }),

    changeShortcut: (shortcut: string) =>
      change(api.setShortcut(shortcut), {
        success: "Global shortcut saved",
        failure: because("Could not change shortcut"),
      }),

    /** Takes the answer of an import, whose failures the caller reports itself. */
    restoreBackup: (restored: AppData) => setData(restored),

    copyText: (text: string, toast = "Copied") =>
      api.copyText(text).then(() => showToast(toast), console.error),
  };
}
