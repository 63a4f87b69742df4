import { expect, test } from "vitest";
import type { AppData } from "../model";
import { createShellApi } from "./shellApi";

/** A shell that answers from a list, and notes what each call asked for. */
function scriptedShell(answers: string[]) {
  const calls: string[] = [];
  const invoke = async (command: string, _args: object, records?: string) => {
    calls.push(`${command} ${records}`);
    const answer = answers.shift();
    if (answer === undefined) throw new Error(`Nothing to answer ${command}`);
    return answer;
  };
  return { calls, api: createShellApi({ invoke }) };
}

const done = String.raw`#2
[{"id":"a","status":"done"}]
{"tasks":["\u00012"]}`;

test("a call that came out of step answers the state afresh, since it was carried out", async () => {
  const { calls, api } = scriptedShell([
    String.raw`#1
[{"id":"a"}]
{"tasks":["\u00011"]}`,
    // Names a record that the page was never sent.
    String.raw`#3
[]
{"tasks":["\u00019"]}`,
    done,
    String.raw`#3
[]
{"data":{"tasks":["\u00017"]},"toast":"Request sent"}`,
    done,
  ]);

  await api.getState();
  const state = await api.updateTask("a", { status: "done" });
  expect(state).toEqual<Partial<AppData>>({ tasks: [{ id: "a", status: "done" } as never] });
  expect(await api.triggerAction("a", "call")).toEqual({ data: state, toast: "Request sent" });
  expect(calls).toEqual([
    "get_state fresh",
    "update_task known",
    "get_state fresh",
    "trigger_action known",
    "get_state fresh",
  ]);
});

test("only a state is made whole afresh: other failures to read stay failures", async () => {
  const outOfStep = String.raw`#1
[]
["\u00015"]`;
  await expect(scriptedShell([outOfStep]).api.modulesList()).rejects.toThrow("record 5");
  await expect(scriptedShell(["#1\n["]).api.getState()).rejects.toThrow("cut short");
});
