import { describe, expect, test } from "vitest";
import { type SavedSecret, type SecretSave, saveOf, sentOf } from "./unopened";

const opened = { unopened: false, letGo: false };
const unopened = { unopened: true, letGo: false };
const letGo = { unopened: true, letGo: true };

describe("a saved text that did not open is kept unless a value is typed or it is let go", () => {
  const cases: [SavedSecret, unknown, SecretSave, unknown][] = [
    // What a field of an opened secret holds is the card's to tidy, and is sent.
    [opened, "", "store", ""],
    [opened, "  ", "store", "  "],
    [opened, "sk-1", "store", "sk-1"],
    [unopened, "", "keep", undefined],
    [unopened, " \t ", "keep", undefined],
    [unopened, null, "keep", undefined],
    [unopened, " sk-1 ", "store", " sk-1 "],
    [unopened, 0, "store", 0],
    [letGo, "", "remove", ""],
    [letGo, "  ", "remove", ""],
    [letGo, "sk-1", "store", "sk-1"],
  ];
  test.each(cases)("%o with %j typed: %s, sending %j", (saved, typed, save, sent) => {
    expect(saveOf(saved, typed)).toBe(save);
    expect(sentOf(saved, typed)).toBe(sent);
  });
});
