// How configuration values that are not texts are typed.

import type { TextForm } from "../../hooks/useTypedText";
import { jsonText } from "../../lib/json";
import type { Json } from "../../model";

export const NUMBER: TextForm<Json> = {
  show: jsonText,
  read(text) {
    if (text === "") return "";
    const number = Number(text.replace(/[^\d.-]/g, ""));
    return Number.isFinite(number) ? number : null;
  },
};

export const LINES: TextForm<Json> = {
  show: (value) => (Array.isArray(value) ? value.map(jsonText).join("\n") : jsonText(value)),
  read: (text) =>
    text
      .split("\n")
      .map((line) => line.trim())
      .filter(Boolean),
};
