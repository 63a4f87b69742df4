import { expect, test } from "vitest";
import type { EngineAction } from "../../model";
import { aRule, aSource } from "../../testing/records";
import { isValidPath, pathSuggestions } from "./paths";
import { describeRule, sameRule } from "./rules";

test.each<[string, boolean, Partial<EngineAction>, Partial<EngineAction>]>([
  ["members that the back end fills in", true, {}, { field: null, onError: [] }],
  ["the order of keys", true, { data: { a: 1, b: 2 } }, { data: { b: 2, a: 1 } }],
  ["a null inside the user's JSON", false, { data: { a: null } }, { data: {} }],
  ["an empty list as the user's JSON", false, { data: [] }, {}],
  ["a number against its text", false, { value: 1 }, { value: "1" }],
  ["a follow-up", false, { onError: [{ type: "notify" }] }, { onError: [] }],
])("rules that differ in %s are the same: %s", (_, same, a, b) => {
  const ruleWith = (members: object) => aRule("r", { actions: [{ type: "any", ...members }] });
  expect(sameRule(ruleWith(a), ruleWith(b))).toBe(same);
});

test("a rule's sub line names only a known source, and any event", () => {
  const rule = aRule("r", { sourceId: "inbox", actions: [{ type: "notify" }], stopOnMatch: true });
  expect(describeRule(rule, [aSource()]).join(" · ")).toBe(
    "Webhook received · Inbox · 0 conditions · 1 action · stops when matched",
  );
  expect(describeRule({ ...rule, event: "" }, []).join(" · ")).toMatch(/^Any event · 0 conditions/);
  expect(describeRule({ ...rule, event: "order.paid" }, [])[0]).toBe("order.paid");
});

test("a path is invalid when any segment is blank", () => {
  const paths = ["payload.vip", "task", "", " ", "payload.", ".vip", "a..b", "a. .b"];
  expect(paths.filter(isValidPath)).toEqual(["payload.vip", "task"]);
});

test("declared paths follow the common ones, once each and with one prefix", () => {
  const declared = [" payload.order.id ", "order.id", "title", " ", "payload.", "total"];
  expect(pathSuggestions(declared.map((path) => ({ path }))).slice(5)).toEqual([
    "payload.meta",
    "payload.order.id",
    "payload.total",
  ]);
});
