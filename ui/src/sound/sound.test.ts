import { expect, test, vi } from "vitest";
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

/** Just enough of an audio context to play the chime, which ends when `end` is called. */
function fakeAudio() {
  const node = () => ({ connect: (next: unknown) => next });
  const param = {
    setValueAtTime() {},
    linearRampToValueAtTime() {},
    exponentialRampToValueAtTime() {},
  };
  const tone = { ...node(), frequency: param, start: vi.fn(), stop() {}, onended: () => {} };
  const floor = { ...node(), connect: vi.fn(), offset: { value: 1 }, start: vi.fn() };
  const context = {
    state: "running",
    currentTime: 0,
    baseLatency: 0.01,
    outputLatency: 0,
    destination: {},
    resume: vi.fn(async () => {}),
    suspend: vi.fn(async () => {}),
    createGain: () => ({ ...node(), gain: param }),
    createOscillator: () => tone,
    createConstantSource: () => floor,
  };
  vi.stubGlobal(
    "AudioContext",
    class {
      constructor() {
        // biome-ignore lint/correctness/noConstructorReturn: the fake stands in for the real one
        return context;
      }
    },
  );
  return { context, floor, tone, end: () => tone.onended() };
}

test("the context is suspended only once the output has played what the last sound left in it", async () => {
  vi.useFakeTimers();
  const { context, end } = fakeAudio();
  const player = new SoundPlayer();
  const chime = { enabled: true, volume: 1, dataUrl: "" };
  const first = player.play(chime);
  await vi.advanceTimersByTimeAsync(200);
  expect(await first).toBe(true);
  end();

  // A sound that starts while the output still plays the first one's end.
  await vi.advanceTimersByTimeAsync(100);
  expect(await player.play(chime)).toBe(true);
  await vi.advanceTimersByTimeAsync(100);
  end();
  await vi.advanceTimersByTimeAsync(250);
  expect(context.suspend).not.toHaveBeenCalled();
  await vi.advanceTimersByTimeAsync(100);
  expect(context.suspend).toHaveBeenCalledOnce();
  vi.useRealTimers();
  vi.unstubAllGlobals();
});

test("only the first sound waits for the sound server to start playing", async () => {
  vi.useFakeTimers();
  const { tone, end } = fakeAudio();
  const player = new SoundPlayer();
  const chime = { enabled: true, volume: 1, dataUrl: "" };
  const first = player.play(chime);
  await vi.advanceTimersByTimeAsync(100);
  expect(tone.start).not.toHaveBeenCalled();
  await vi.advanceTimersByTimeAsync(50);
  expect(await first).toBe(true);

  end();
  await player.play(chime);
  expect(tone.start).toHaveBeenCalledTimes(2);
  vi.useRealTimers();
  vi.unstubAllGlobals();
});

test("the output is never left with only silence, which the sound server takes for a gap", async () => {
  const { context, floor } = fakeAudio();
  await new SoundPlayer().play({ enabled: true, volume: 1, dataUrl: "" });
  expect(floor.connect).toHaveBeenCalledWith(context.destination);
  expect(floor.start).toHaveBeenCalledOnce();
  expect(floor.offset.value).toBeGreaterThan(0);
  expect(floor.offset.value).toBeLessThan(1e-4);
  vi.unstubAllGlobals();
});
