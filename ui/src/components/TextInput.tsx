import type { InputHTMLAttributes } from "preact";
import "./Input.css";
import { type TextProps, textProps } from "./textProps";

// Preact types `list` only together with a role, which the browser supplies itself.
type Props = Omit<InputHTMLAttributes<HTMLInputElement>, keyof TextProps> &
  TextProps & { list?: string };

export function TextInput(props: Props) {
  return (
    <input autocomplete="off" {...(textProps(props) as InputHTMLAttributes<HTMLInputElement>)} />
  );
}
