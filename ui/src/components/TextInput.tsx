import type { InputHTMLAttributes, TextareaHTMLAttributes } from "preact";
import { classes } from "../lib/classes";
import "./Input.css";

type TextProps = {
  value: string;
  onValue: (text: string) => void;
  /** For addresses, keys and JSON: monospace, and not checked for spelling. */
  mono?: boolean;
  class?: string;
};

function textProps<Native>({ onValue, mono, class: extra, ...native }: Native & TextProps) {
  return {
    class: classes("input", mono && "mono", extra),
    spellcheck: mono ? false : undefined,
    onInput: (event: { currentTarget: { value: string } }) => onValue(event.currentTarget.value),
    ...native,
  };
}

// Preact types `list` only together with a role, which the browser supplies itself.
type InputProps = Omit<InputHTMLAttributes<HTMLInputElement>, keyof TextProps> &
  TextProps & { list?: string };
type AreaProps = Omit<TextareaHTMLAttributes<HTMLTextAreaElement>, keyof TextProps> & TextProps;

export function TextInput(props: InputProps) {
  return (
    <input autocomplete="off" {...(textProps(props) as InputHTMLAttributes<HTMLInputElement>)} />
  );
}

export function TextArea(props: AreaProps) {
  return <textarea rows={2} {...textProps(props)} />;
}
