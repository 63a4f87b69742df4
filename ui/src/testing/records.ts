// Records for tests: plain ones, apart from the members that a test cares about.

import { defaultButtons } from "../lib/vocabulary";
import type { Rule, Source, Task } from "../model/records";

export function aSource(members: Partial<Source> = {}): Source {
  return {
    id: "inbox",
    label: "Inbox",
    channel: "email",
    enabled: true,
    token: "orvi_0123456789abcdef",
    defaultPriority: "normal",
    triggers: [],
    actions: defaultButtons(),
    ...members,
  };
}

/** An open task of the source that `aSource` makes. Its title is also its id. */
export function aTask(title: string, members: Partial<Task> = {}): Task {
  return {
    id: title,
    title,
    body: "",
    sourceId: "inbox",
    sourceLabel: "Inbox",
    channel: "email",
    priority: "normal",
    status: "open",
    createdAt: 0,
    actions: defaultButtons(),
    meta: {},
    ...members,
  };
}

/** A rule for every webhook post. Its name is also its id. */
export function aRule(name: string, members: Partial<Rule> = {}): Rule {
  return {
    id: name,
    name,
    enabled: true,
    event: "webhook.received",
    match: "all",
    conditions: [],
    actions: [],
    ...members,
  };
}
