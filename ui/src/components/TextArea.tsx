import type { TextareaHTMLAttributes } from "preact";
import "./Input.css";
import { type TextProps, textProps } from "./textProps";

type Props = Omit<TextareaHTMLAttributes<HTMLTextAreaElement>, keyof TextProps> & TextProps;

export function TextArea(props: Props) {
  return <textarea rows={2} {...textProps(props)} />;
}
