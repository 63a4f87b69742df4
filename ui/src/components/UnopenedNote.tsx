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
  /** What the button that carries out a removal does: "save", "apply". */
  saveVerb?: string;
  /** A removal is being saved, as the press alone saves it where no button would. */
  removing?: boolean;
  /** The id of the field, which takes the focus once a press has removed the text outright. */
  field?: string;
};

/**
 * Under a field whose saved value was sealed where it cannot be opened, and so is shown empty: says
 * so, and offers to remove it. Nothing shows once a value is typed in its place.
 */
export function UnopenedNote(props: Props) {
  const { what, saved, typed, onLetGo, saveVerb = "save", removing = false, field } = props;
  const save = saveOf(saved, typed);
  const hint = useRef<HTMLParagraphElement>(null);
  const pressed = useRef(false);

  // The button is gone once pressed, so the focus goes to what took its place: the line that says
  // what the next save does, or the field itself when the press has removed the text already.
  useLayoutEffect(() => {
    if (pressed.current && save === "remove") hint.current?.focus();
    if (pressed.current && save === "store" && field) document.getElementById(field)?.focus();
    pressed.current = false;
  }, [save, field]);

  function letGo() {
    pressed.current = true;
    onLetGo();
  }

  if (save === "store") return null;
  if (save === "remove") {
    return (
      <p ref={hint} tabIndex={-1} class="hint unopened-removal">
        The saved {what} will be removed when you {saveVerb}.
      </p>
    );
  }
  return (
    <div class="row wrap">
      <p class="hint error unopened-note">
        The saved {what} was sealed on another machine or under another key, so it must be entered
        again.
      </p>
      <Button small disabled={removing} onClick={letGo}>
        {removing ? "Removing…" : `Remove saved ${what}`}
      </Button>
    </div>
  );
}
