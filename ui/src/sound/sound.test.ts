import { expect, test } from "vitest";
import { aTask } from "../testing/records";
import { createAlertDetector } from "./alerts";
import { SoundPlayer } from "./player";
import { normalizeSoundSettings, readSoundSettings } from "./settings";

test("each arrival and each due time sounds once, and nothing that was there at the start", () => {
  const shouldSound = createAlertDetector();
  const late = aTask("late", { dueAt: 5 });
  const snoozed = { ...late, dueAt: 20 };
  const closed = aTask("closed", { status: "done", dueAt: 1 });

  expect(shouldSound([late], 10)).toBe(false);
  expect(shouldSound([late, closed], 11)).toBe(false);
  expect(shouldSound([snoozed], 19)).toBe(false);
  expect(shouldSound([snoozed], 20)).toBe(true);
  expect(shouldSound([snoozed], 21)).toBe(false);
  expect(shouldSound([snoozed, aTask("new")], 22)).toBe(true);
});

test.each([
  [{ volume: 3 }, { volume: 1 }],
  [{ volume: "0.5", enabled: 0 }, {}],
  [{ dataUrl: "data:audio/x-wav;base64,AA" }, { dataUrl: "data:audio/x-wav;base64,AA" }],
  [{ dataUrl: "data:AUDIO/wav;base64,AA" }, {}],
  [{ dataUrl: "https://example.com/data:audio/wav;" }, {}],
  [[], {}],
])("stored sound settings %j", (stored, kept) => {
  expect(normalizeSoundSettings(stored)).toEqual({
    enabled: true,
    volume: 0.6,
    dataUrl: "",
    ...kept,
  });
});

test("with no storage and no audio, the defaults hold and nothing plays", async () => {
  const settings = readSoundSettings();
  expect(settings.enabled).toBe(true);
  expect(await new SoundPlayer().play(settings)).toBe(false);
});
