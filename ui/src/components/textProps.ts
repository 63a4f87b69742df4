import { classes } from "../lib/classes";

export type TextProps = {
  value: string;
  onValue: (text: string) => void;
  /** For addresses, keys and JSON: monospace, and not checked for spelling. */
  mono?: boolean;
  class?: string;
};

/** The attributes that a text input and a text area have in common. */
export function textProps<Native>({ onValue, mono, class: extra, ...native }: Native & TextProps) {
  return {
    class: classes("input", mono && "mono", extra),
    spellcheck: mono ? false : undefined,
    // What is typed takes its own direction; code and addresses read left to right.
    dir: mono ? undefined : "auto",
    onInput: (event: { currentTarget: { value: string } }) => onValue(event.currentTarget.value),
    ...native,
  };
}
