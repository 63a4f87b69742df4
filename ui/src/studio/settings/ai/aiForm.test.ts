import { describe, expect, test } from "vitest";
import { canSave, settingsOf } from "./aiForm";

describe("a saved key that did not open here", () => {
  const remote = { aiBaseUrl: "https://ai.test/v1", aiModel: "m1", aiApiKey: "" };
  const form = { ...remote, aiModel: "m2", aiApiKey: " " };

  test("stays saved until another is typed", () => {
    expect(settingsOf(form, true)).toEqual({ aiBaseUrl: remote.aiBaseUrl, aiModel: "m2" });
    expect(settingsOf({ ...form, aiApiKey: " sk-2 " }, true)).toMatchObject({ aiApiKey: "sk-2" });
    expect(settingsOf(form, false)).toMatchObject({ aiApiKey: "" });
  });

  test("counts as a saved key, so that a remote endpoint's model can change", () => {
    expect(canSave(form, remote, true)).toBe(true);
    expect(canSave(form, remote, false)).toBe(false);
  });
});
