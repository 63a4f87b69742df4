type Props = {
  /** What the field holds: "key", "token", "value". */
  what: string;
};

/** Under a field whose saved value was sealed where it cannot be opened, and so is shown empty. */
export function UnopenedNote({ what }: Props) {
  return (
    <p class="hint error unopened-note">
      The saved {what} was sealed on another machine or under another key, so it must be entered
      again.
    </p>
  );
}
