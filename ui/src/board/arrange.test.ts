import { expect, test } from "vitest";
import type { Task } from "../model";
import { aSource, aTask } from "../testing/records";
import { arrange } from "./arrange";
import { limitPerSource, normalizeBoardLimit } from "./limit";

const titles = (tasks: Task[]) => tasks.map((task) => task.title);

test("tasks sort by due time, then priority, then newest; done ones by when they were done", () => {
  const tasks = [
    aTask("low", { dueAt: 5, priority: "low" }),
    aTask("older", { dueAt: 5, createdAt: 1 }),
    aTask("newer, of an unknown priority", { dueAt: 5, createdAt: 2, priority: "?" }),
    aTask("critical", { dueAt: 5, priority: "critical", status: "in_progress" }),
    aTask("earliest", { dueAt: 4, priority: "low" }),
    aTask("undated"),
    aTask("undated, high", { priority: "high" }),
    aTask("done at some time", { status: "done" }),
    aTask("done last", { status: "done", doneAt: 9, dueAt: 1, priority: "critical" }),
  ];

  const { groups, done, counts, next } = arrange(tasks, [], "all", 10);

  expect(groups.map((group) => titles(group.tasks))).toEqual([
    ["earliest", "critical", "newer, of an unknown priority", "older", "low"],
    ["undated, high", "undated"],
  ]);
  expect(titles(done)).toEqual(["done last", "done at some time"]);
  expect(counts).toEqual({ open: 7, overdue: 5, critical: 1 });
  expect(next?.title).toBe("earliest");
});

test("times beyond every date sort as the far past and the far future", () => {
  const tasks = [
    aTask("undated"),
    aTask("far future", { dueAt: 1e300 }),
    aTask("latest 64-bit", { dueAt: 2 ** 63 }),
    aTask("ordinary", { dueAt: 5, createdAt: -(2 ** 63) }),
    aTask("newest ordinary", { dueAt: 5, createdAt: 2 ** 63 }),
    aTask("far past", { dueAt: -1e300 }),
    aTask("done long ago", { status: "done", doneAt: -(2 ** 63) }),
    aTask("done at no time", { status: "done" }),
    aTask("done far ahead", { status: "done", doneAt: 1e300 }),
  ];

  const { groups, done, counts, next } = arrange(tasks, [], "all", 10);

  expect(groups.map((group) => titles(group.tasks))).toEqual([
    ["far past", "newest ordinary", "ordinary"],
    ["latest 64-bit", "far future"],
    ["undated"],
  ]);
  expect(titles(done)).toEqual(["done far ahead", "done at no time", "done long ago"]);
  expect([counts.overdue, next?.title]).toEqual([3, "far past"]);
});

test("the filter offers the sources with open tasks, and a choice without any shows all", () => {
  const tasks = [
    aTask("a", { sourceId: "deleted" }),
    aTask("b"),
    aTask("c"),
    aTask("d", { sourceId: "finished", status: "done" }),
  ];

  const { options, filter, counts } = arrange(tasks, [aSource()], "finished", 0);

  expect(options).toEqual([
    { id: "all", label: "All", count: 3 },
    { id: "deleted", label: "deleted", count: 1 },
    { id: "inbox", label: "Inbox", count: 2 },
  ]);
  expect([filter, counts.open]).toEqual(["all", 3]);
});

test("the limit hides the tail of each source apart, and keeps the order of the rest", () => {
  const tasks = [..."aBcDeFgHi"].map((title) =>
    aTask(title, title < "a" ? { sourceId: "", sourceLabel: "" } : {}),
  );

  const limited = limitPerSource(tasks, 3, new Set());
  expect(titles(limited.visible).join("")).toBe("aBcDeF");
  expect(limited.hidden).toEqual([
    { sourceId: "inbox", label: "Inbox", count: 2 },
    { sourceId: "", label: "Unknown source", count: 1 },
  ]);
  expect(titles(limitPerSource(tasks, 3, new Set(["inbox"])).visible).join("")).toBe("aBcDeFgi");
});

test("a stored limit is brought into range", () => {
  const stored = ["2", "250", "7.9", " ", "many"];
  expect(stored.map(normalizeBoardLimit)).toEqual([3, 100, 7, 10, 10]);
});
