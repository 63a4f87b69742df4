import { useLayoutEffect, useRef } from "preact/hooks";
import { type SavedSecret, saveOf } from "../lib/unopened";
import { Button } from "./Button";

type Props = {
  /** What the field holds: "key", "token", "value". */
  what: string;
  saved: SavedSecret;
  /** What the field holds now. */
  typed: unknown;
  onLetGo: () => void;
};

/**
 * Under a field whose saved value was sealed where it cannot be opened, and so is shown empty: says
 * so, and offers to remove it. Nothing shows once a value is typed in its place.
 */
export function UnopenedNote({ what, saved, typed, onLetGo }: Props) {
  const save = saveOf(saved, typed);
  const hint = useRef<HTMLParagraphElement>(null);
  const pressed = useRef(false);

  // The button is gone once pressed, so the focus goes to what took its place.
  useLayoutEffect(() => {
    if (pressed.current && save === "remove") hint.current?.focus();
    pressed.current = false;
  }, [save]);

  function letGo() {
    pressed.current = true;
    onLetGo();
  }

  if (save === "store") return null;
  if (save === "remove") {
    return (
      <p ref={hint} tabIndex={-1} class="hint unopened-removal">
        The saved {what} will be removed when you save.
      </p>
    );
  }
  return (
    <div class="row wrap">
      <p class="hint error unopened-note">
        The saved {what} was sealed on another machine or under another key, so it must be entered
        again.
      </p>
      <Button small onClick={letGo}>
        Remove saved {what}
      </Button>
    </div>
  );
}
