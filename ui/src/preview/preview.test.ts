import { expect, test } from "vitest";
import type { EngineAction, Json, Rule } from "../model";
import { aRule } from "../testing/records";
import { conditionHolds } from "./conditions";
import { previewApi } from "./previewApi";
import { seedPreviewData } from "./seed";
import { completeData } from "./store";

async function startWith(rules: Rule[]) {
  await previewApi.importData(JSON.stringify({ ...seedPreviewData(), tasks: [], rules }));
}

test.each<[string, string, Json, boolean]>([
  ["amount", "equals", "74.50", true],
  ["name", "equals", "NORA", true],
  ["missing", "equals", "", false],
  ["tags", "contains", "VIP", true],
  ["tags.1", "starts_with", "ne", true],
  ["amount", "gte", "74.5", true],
  ["name", "lt", 1, false],
  ["name", "in", ["ada", "nora"], true],
  ["name.length", "exists", null, false],
  ["name", "unknown", "Nora", false],
])("%s %s %j is %s", (path, op, value, holds) => {
  const context = { amount: 74.5, name: "Nora", tags: ["vip", "new"] };
  expect(conditionHolds({ path, op, value }, context)).toBe(holds);
});

test("events that raise each other stop at the depth limit", async () => {
  await startWith([
    aRule("Echo", { event: "*", actions: [{ type: "emit_event", event: "again" }] }),
  ]);
  const { activity } = await previewApi.createTask({ title: "Start" });
  expect(activity).toHaveLength(7);
});

test("a failed request runs the error follow-ups; a first-match rule ends the run", async () => {
  const setTitle = (value: string): EngineAction[] => [
    { type: "set_field", field: "title", value },
  ];
  const request: EngineAction = {
    type: "http_request",
    request: { method: "post", url: "https://example.com/reject", headers: {} },
    onSuccess: setTitle("sent"),
    onError: setTitle("{{source.label}}: {{response.status}}"),
  };
  await startWith([
    aRule("First", { actions: [request], stopOnMatch: true }),
    aRule("Second", { actions: setTitle("overridden") }),
  ]);

  const { tasks } = await previewApi.testSource("s-email");
  expect(tasks[0]?.title).toBe("Email inbox: 422");
});

test("a button that a rule added is not filled in again by a click", async () => {
  const button = { id: "b", label: "B", type: "emit", event: "{{payload.title}}" };
  await startWith([
    aRule("Add", { event: "task.created", actions: [{ type: "add_button", action: button }] }),
  ]);
  const { tasks } = await previewApi.createTask({ title: "e.{{task.title}}" });
  const { toast } = await previewApi.triggerAction(tasks[0]?.id ?? "", "b");
  expect(toast).toBe("Event sent · e.{{task.title}}");
});

test("switching a rule off keeps the rest of it", async () => {
  const rule = aRule("Kept", { actions: [{ type: "notify", message: "Hello" }] });
  await startWith([rule]);
  const { rules } = await previewApi.saveRule({ id: rule.id, enabled: false });
  expect(rules).toMatchObject([{ ...rule, enabled: false }]);
});

test("older data gains the samples, once", () => {
  const upgraded = completeData({ version: 1 });
  expect([upgraded.tasks.length, upgraded.rules.length]).toEqual([1, 4]);
  expect(completeData({ ...upgraded, tasks: [], rules: [] })).toMatchObject({
    tasks: [],
    rules: [],
  });
});
