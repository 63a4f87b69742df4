import { expect, test } from "vitest";
import { acceleratorOf, displayKeys } from "./accelerator";

test.each([
  ["ctrl shift", "K", "KeyK", "CommandOrControl+Shift+K"],
  ["meta alt", " ", "Space", "CommandOrControl+Alt+Space"],
  ["ctrl", "л", "KeyK", "CommandOrControl+K"],
  ["alt shift", "!", "Digit1", "Alt+Shift+1"],
  ["alt", "ArrowLeft", "ArrowLeft", "Alt+Left"],
  ["alt", "PageUp", "PageUp", "Alt+PageUp"],
  ["alt", "ö", "Semicolon", "Alt+Ö"],
  ["", "F24", "F24", "F24"],
  ["", "f", "KeyF", undefined],
  ["shift", "K", "KeyK", undefined],
  ["ctrl", "Control", "ControlLeft", undefined],
  ["ctrl", "CapsLock", "CapsLock", undefined],
])("%s + %s (%s) records as %s", (held, key, code, accelerator) => {
  const modifiers = {
    ctrlKey: held.includes("ctrl"),
    metaKey: held.includes("meta"),
    altKey: held.includes("alt"),
    shiftKey: held.includes("shift"),
  };
  expect(acceleratorOf({ key, code, ...modifiers })).toBe(accelerator);
});

test("key caps abbreviate Control and keep the plus key", () => {
  expect(displayKeys("Control + Alt+K")).toEqual(["Ctrl", "Alt", "K"]);
  expect(displayKeys("CommandOrControl++")).toEqual(["Ctrl", "+"]);
});
