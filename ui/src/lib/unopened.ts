/**
 * A secret setting whose saved text did not open here, being sealed elsewhere, reaches the page
 * empty. The AI key, the relay token and a module's text fields all follow this one rule of what a
 * save does with such a text, and of when their fields say so.
 */

/** What the page knows of a field's saved secret, beside what is typed in it. */
export type SavedSecret = {
  /** The saved text did not open here, and so is shown empty. */
  unopened: boolean;
  /** The user asked for that text to be removed by the next save. */
  letGo: boolean;
};

/** What a save does: keeps the saved text, removes it, or stores what the field holds. */
export type SecretSave = "keep" | "remove" | "store";

/** No text, or only white space, which no secret is made of. */
const nothingTyped = (typed: unknown) =>
  typed == null || (typeof typed === "string" && typed.trim() === "");

/** While the field shows "keep", it says that the text did not open; at "remove", that it goes. */
export function saveOf({ unopened, letGo }: SavedSecret, typed: unknown): SecretSave {
  if (!unopened || !nothingTyped(typed)) return "store";
  return letGo ? "remove" : "keep";
}

/** What a save sends for the field: nothing, to keep the saved text; "" to remove it; or `typed`. */
export function sentOf<T>(saved: SavedSecret, typed: T): T | "" | undefined {
  const save = saveOf(saved, typed);
  if (save === "keep") return undefined;
  return save === "remove" ? "" : typed;
}
