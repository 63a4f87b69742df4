import { jsonText } from "../lib/json";
import { PRIORITIES } from "../lib/vocabulary";
import type { Action, AppData, EngineAction, HttpSpec, Json, Rule, Task } from "../model";
import { conditionsHold } from "./conditions";
import { type HttpAnswer, simulateDecision, simulateRequest } from "./simulated";
import { dueIn, newTask, setField } from "./tasks";
import { asNumber, renderRequest, renderText, renderValue } from "./templates";

const MAX_DEPTH = 6;
const MAX_LOG_ENTRIES = 150;

export type RuleEvent = {
  kind: string;
  sourceId?: string | null;
  taskId?: string;
  payload: Json;
  action?: Action;
  response?: Json;
  /** How many events lie between this one and the arrival that began the chain. */
  depth: number;
};

type FollowUps = Pick<EngineAction, "onSuccess" | "onError">;

function listensTo({ enabled, event, sourceId }: Rule, { kind, sourceId: origin }: RuleEvent) {
  const fromAnySource = !sourceId || sourceId === "any";
  return enabled && (event === "*" || event === kind) && (fromAnySource || sourceId === origin);
}

/** A small likeness of the back end's rules engine. It changes the data that it is given. */
export class Engine {
  constructor(private readonly data: AppData) {}

  /** Runs the rules for an event. */
  raise(event: RuleEvent): void {
    if (event.depth > MAX_DEPTH) return;
    for (const rule of [...this.data.rules]) {
      if (!listensTo(rule, event) || !conditionsHold(rule, this.context(event))) continue;
      const name = rule.name || "Unnamed rule";
      this.log("rule", `Rule fired · ${name}`, `${event.kind} · ${rule.actions.length} action(s)`);
      this.runSteps(rule.actions, { ...event });
      if (rule.stopOnMatch) {
        this.log("rule", `Stopped after · ${name}`, "First-match rule — lower rules skipped");
        return;
      }
    }
  }

  /** What templates and conditions can read. */
  context(event: RuleEvent): Json {
    const { kind, sourceId = null, taskId = null, payload, action = null, response = null } = event;
    const source = this.data.sources.find(({ id }) => id === sourceId);
    return {
      event: { kind, sourceId, taskId, at: Date.now() },
      task: this.taskOf(event) ?? null,
      source: source
        ? {
            id: source.id,
            label: source.label,
            channel: source.channel,
            enabled: source.enabled,
            defaultPriority: source.defaultPriority,
          }
        : null,
      payload: payload ?? {},
      action,
      response,
      app: { port: this.data.settings.webhookPort },
    };
  }

  log(kind: string, title: string, detail: string, ok = true): void {
    const entry = { id: crypto.randomUUID(), at: Date.now(), kind, ok, title, detail };
    this.data.activity = [entry, ...this.data.activity].slice(0, MAX_LOG_ENTRIES);
  }

  /** Sends a request and runs its follow-ups. The answer becomes the event's response. */
  /** `filledIn` tells of a request whose templates were filled in when its button was added. */
  send(request: HttpSpec, followUps: FollowUps, event: RuleEvent, filledIn = false): HttpAnswer {
    const rendered = filledIn ? request : renderRequest(request, this.context(event));
    const answer = simulateRequest(rendered);
    event.response = answer;
    const title = `HTTP ${answer.status} · ${rendered.method} ${rendered.url}`;
    this.log("http", title, answer.error ?? "OK", answer.ok);
    this.runSteps(answer.ok ? followUps.onSuccess : followUps.onError, event);
    return answer;
  }

  private taskOf({ taskId }: RuleEvent): Task | undefined {
    return this.data.tasks.find(({ id }) => id === taskId);
  }

  private chain(cause: RuleEvent, kind: string, payload: Json): void {
    this.raise({ ...cause, kind, payload, depth: cause.depth + 1 });
  }

  private runSteps(steps: EngineAction[] | undefined, event: RuleEvent): void {
    for (const step of steps ?? []) this.runStep(step, event, this.context(event));
  }

  private runStep(step: EngineAction, event: RuleEvent, context: Json): void {
    switch (step.type) {
      case "set_field":
        this.setTaskField(step, event, context);
        break;
      case "create_task":
        event.taskId = this.createTask(step, context).id;
        break;
      case "add_button":
        this.addButton(step, event, context);
        break;
      case "notify":
        this.log("notify", "Notification", renderText(step.message ?? step.value, context));
        break;
      case "emit_event": {
        const kind = renderText(step.event ?? step.value, context).trim();
        if (kind) this.chain(event, kind, renderValue(step.data ?? {}, context));
        break;
      }
      case "http_request":
        if (step.request) this.chain(event, "http.response", this.send(step.request, step, event));
        break;
      case "ai_decide":
        this.decide(step, event, context);
        break;
      default:
        this.log("action", "Unknown action", step.type, false);
    }
  }

  private setTaskField({ field, value }: EngineAction, event: RuleEvent, context: Json): void {
    const task = this.taskOf(event);
    if (!task || !field) return;
    const rendered = renderValue(value, context);
    setField(task, field, rendered);
    this.log("action", `Set ${field}`, jsonText(rendered));
  }

  private createTask(step: EngineAction, context: Json): Task {
    const sourceId = step.sourceId || "manual";
    const source = this.data.sources.find(({ id }) => id === sourceId);
    const task = newTask({
      title: renderText(step.title ?? "New task", context),
      body: renderText(step.body, context),
      priority: PRIORITIES.find((priority) => priority === step.priority) ?? "normal",
      channel: step.channel || "manual",
      sourceId,
      sourceLabel: source?.label ?? (sourceId === "manual" ? "Manual" : "Automation"),
      dueAt:
        asNumber(renderValue(step.dueAt, context)) ??
        dueIn(renderValue(step.dueInMinutes, context)),
      via: "automation",
    });
    this.data.tasks.unshift(task);
    this.log("task", `Task created · ${task.title}`, "");
    return task;
  }

  private addButton({ action }: EngineAction, event: RuleEvent, context: Json): void {
    const task = this.taskOf(event);
    if (!task || !action) return;
    const button = { ...renderButton(action, context), captured: event.payload, rendered: true };
    const index = task.actions.findIndex(({ id }) => id === button.id);
    task.actions[index < 0 ? task.actions.length : index] = button;
    task.updatedAt = Date.now();
    this.log("button", `Button added · ${button.label}`, button.type);
  }

  private decide(step: EngineAction, event: RuleEvent, context: Json): void {
    const prompt = renderText(step.prompt ?? step.message, context);
    if (prompt.trim() === "") {
      const error = "Prompt is empty";
      this.log("ai", "AI decision skipped", error, false);
      event.response = { ok: false, error };
      this.runSteps(step.onError, event);
      return;
    }
    const decision = simulateDecision(prompt, this.taskOf(event)?.title);
    event.response = decision;
    this.log("ai", "AI decision · preview", JSON.stringify(decision));
    this.runSteps(step.onSuccess, event);
    this.chain(event, "ai.decided", decision);
  }
}

function renderButton(button: Action, context: Json): Action {
  return {
    ...button,
    id: button.id || crypto.randomUUID(),
    label: renderText(button.label || "Action", context),
    value: renderValue(button.value, context),
    request: button.request && renderRequest(button.request, context),
    event: renderText(button.event, context),
    data: renderValue(button.data, context),
    successMessage: renderText(button.successMessage, context),
    errorMessage: renderText(button.errorMessage, context),
  };
}
