import { type TextForm, useTypedText } from "../../hooks/useTypedText";
import { jsonText, readTypedJson } from "../../lib/json";
import { clamp } from "../../lib/numbers";
import type { Json } from "../../model";
import { TextField } from "./TextField";

const INDENTED_JSON: TextForm<Json | undefined> = {
  show: (value) =>
    value && typeof value === "object" ? JSON.stringify(value, null, 2) : jsonText(value),
  read: readTypedJson,
};

type Props = {
  label: string;
  value: Json | undefined;
  onValue: (value: Json | undefined) => void;
  placeholder?: string;
};

/** Takes JSON or a template, and grows with its lines. Clearing it removes the member. */
export function JsonField({ value, onValue, ...field }: Props) {
  const { text, type } = useTypedText(INDENTED_JSON, value, onValue);
  const rows = clamp(text.split("\n").length, 2, 8);
  return <TextField {...field} mono rows={rows} value={text} onValue={type} />;
}
