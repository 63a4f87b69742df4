import { describe, expect, test } from "vitest";
import { canSave, settingsOf } from "./aiForm";

describe("a saved key that did not open here", () => {
  const remote = { aiBaseUrl: "https://ai.test/v1", aiModel: "m1", aiApiKey: "" };
  const form = { ...remote, aiModel: "m2", aiApiKey: " " };
  const opened = { unopened: false, letGo: false };
  const unopened = { unopened: true, letGo: false };
  const letGo = { unopened: true, letGo: true };

  test("stays saved until another is typed", () => {
    expect(settingsOf(form, unopened)).toEqual({ aiBaseUrl: remote.aiBaseUrl, aiModel: "m2" });
    expect(settingsOf({ ...form, aiApiKey: " sk-2 " }, unopened)).toMatchObject({
      aiApiKey: "sk-2",
    });
    expect(settingsOf(form, opened)).toMatchObject({ aiApiKey: "" });
  });

  test("counts as a saved key, so that a remote endpoint's model can change", () => {
    expect(canSave(form, remote, unopened)).toBe(true);
    expect(canSave(form, remote, opened)).toBe(false);
  });

  test("once let go, is removed by a save that changes nothing else", () => {
    expect(canSave(remote, remote, unopened)).toBe(false);
    expect(canSave(remote, remote, letGo)).toBe(true);
    expect(settingsOf(remote, letGo)).toMatchObject({ aiApiKey: "" });
  });
});
