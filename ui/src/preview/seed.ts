import { DEFAULT_SETTINGS } from "../lib/vocabulary";
import type { Action, AppData, EngineAction, Rule, Source, Task } from "../model";
import { notify, setField } from "../model/actionDefaults";
import { newSource } from "./sources";
import { dueIn, fromSource, newTask } from "./tasks";

export const DATA_VERSION = 2;

const SNOOZE: Action = { id: "snooze15", label: "Snooze 15m", type: "snooze", value: 15 };

function sampleSources() {
  const source = (id: string, label: string, channel: string, defaultPriority: string) =>
    newSource({ id, label, channel, defaultPriority });
  return {
    switchboard: source("s-switchboard", "Switchboard", "call", "high"),
    email: source("s-email", "Email inbox", "email", "normal"),
    whatsapp: source("s-whatsapp", "WhatsApp", "whatsapp", "normal"),
    colleague: source("s-colleague", "Front desk / colleagues", "chat", "high"),
    agent: source("s-agent", "AI Agent / MCP", "agent", "normal"),
  } satisfies Record<string, Source>;
}

export function refundTask(): Task {
  const failure = "Approval failed — escalated to critical";
  const approve: Action = {
    id: "approve",
    label: "Approve refund",
    type: "request",
    style: "primary",
    request: {
      method: "POST",
      url: "http://127.0.0.1:{{app.port}}/demo/approve",
      headers: { "Content-Type": "application/json" },
      body: { order: "{{task.meta.order}}", taskId: "{{task.id}}" },
    },
    successMessage: "Refund approved",
    errorMessage: failure,
    onSuccess: [
      setField("status", "done"),
      { type: "emit_event", event: "refund.approved", data: { order: "{{task.meta.order}}" } },
    ],
    onError: [setField("priority", "critical"), notify(failure)],
  };
  return newTask({
    ...fromSource(sampleSources().agent),
    id: "task-refund-8841",
    title: "Approve refund for order #8841",
    body:
      "The agent verified the order and drafted the refund. " +
      "One click sends the approval to billing.",
    priority: "high",
    dueAt: dueIn(6),
    meta: { order: "#8841", customer: "Nora Lindqvist", amount: 74.5, demo: true },
    via: "seed",
    actions: [
      approve,
      { id: "copy-order", label: "Copy order", type: "copy", value: "#8841" },
      SNOOZE,
    ],
  });
}

function sampleTasks(): Task[] {
  const { switchboard, colleague, email, whatsapp, agent } = sampleSources();
  return [
    newTask({
      ...fromSource(switchboard),
      title: "Call back Maya Okafor",
      body: "She is waiting to hear about invoice 2291.",
      priority: "critical",
      dueAt: dueIn(2),
      actions: [
        { id: "done", label: "Handled", type: "done" },
        { id: "copy-number", label: "Copy number", type: "copy", value: "+1 555 0142" },
        SNOOZE,
      ],
    }),
    newTask({
      ...fromSource(colleague),
      title: "Tomás is waiting at the front desk",
      body: "He needs a signature before the courier leaves.",
      priority: "high",
      dueAt: dueIn(-3),
    }),
    newTask({
      ...fromSource(email),
      title: "Reply to Priya about the contract renewal",
      body: "She asked for the new terms by this afternoon.",
      dueAt: dueIn(24),
      actions: [
        { id: "done", label: "Replied", type: "done" },
        {
          id: "open-mail",
          label: "Open in mail",
          type: "open_url",
          value: "https://mail.example.com/",
        },
        SNOOZE,
      ],
    }),
    newTask({
      ...fromSource(whatsapp),
      title: "Jonas asks for a free slot",
      body: "“Do you have anything on Thursday morning?”",
      dueAt: dueIn(9),
    }),
    newTask({
      ...fromSource(agent),
      title: "Review the overnight support tickets",
      body: "The agent drafted its answers and asks for a human look.",
      priority: "low",
      dueAt: dueIn(52),
    }),
    refundTask(),
  ];
}

export function sampleRules(): Rule[] {
  const rule = (
    members: Pick<Rule, "id" | "name" | "event" | "actions"> & Partial<Rule>,
  ): Rule => ({
    enabled: true,
    sourceId: null,
    match: "all",
    conditions: [],
    ...members,
  });
  const addButton = (action: Action): EngineAction => ({ type: "add_button", action });

  return [
    rule({
      id: "r-vip-email",
      name: "VIP sender → critical",
      event: "webhook.received",
      sourceId: "s-email",
      conditions: [{ path: "payload.vip", op: "equals", value: true }],
      actions: [
        setField("priority", "critical"),
        addButton({
          id: "open-crm",
          label: "Open in CRM",
          type: "open_url",
          value: "https://crm.example.com/crm?q={{payload.from}}",
        }),
      ],
    }),
    rule({
      id: "r-urgent-words",
      name: "Urgent words → escalate",
      event: "webhook.received",
      match: "any",
      conditions: ["title", "subject", "body"].map((member) => ({
        path: `payload.${member}`,
        op: "contains",
        value: "urgent",
      })),
      actions: [
        setField("priority", "critical"),
        notify("Urgent → escalated: {{task.title}}"),
        addButton({
          id: "ack",
          label: "Acknowledge",
          type: "emit",
          style: "primary",
          event: "task.acknowledged",
        }),
      ],
    }),
    rule({
      id: "r-ack-close",
      name: "Acknowledge → mark done",
      event: "task.acknowledged",
      actions: [setField("status", "done"), notify("Acknowledged and closed.")],
    }),
    rule({
      id: "r-refund-approved",
      name: "Refund approved → finance follow-up",
      event: "refund.approved",
      actions: [
        notify("Finance notified of refund {{payload.order}}."),
        {
          type: "create_task",
          title: "Finance · process refund {{payload.order}}",
          body:
            "Approved in Orvi for {{task.meta.customer}} — €{{task.meta.amount}}. " +
            "Send the refund, then mark this done.",
          priority: "normal",
          channel: "manual",
          dueInMinutes: 30,
        },
      ],
    }),
  ];
}

export function seedPreviewData(): AppData {
  return {
    tasks: sampleTasks(),
    sources: Object.values(sampleSources()),
    rules: sampleRules(),
    activity: [],
    settings: { ...DEFAULT_SETTINGS },
    version: DATA_VERSION,
  };
}
