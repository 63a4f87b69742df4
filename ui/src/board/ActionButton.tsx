import { classes, variantClass } from "../lib/classes";
import { BUTTON_EFFECTS, buttonEffect } from "../lib/vocabulary";
import type { Action } from "../model";
import "./ActionButton.css";
import { ButtonTypeIcon } from "./ButtonTypeIcon";

type Props = {
  action: Action;
  pending: boolean;
  disabled: boolean;
  onClick: (event: MouseEvent) => void;
};

export function ActionButton({
  action: { type, label, style },
  pending,
  disabled,
  onClick,
}: Props) {
  const effect = buttonEffect(type);
  const { label: effectLabel, hint, glyph } = BUTTON_EFFECTS[effect];

  return (
    <button
      type="button"
      class={classes(
        "act",
        variantClass("act", type),
        style && variantClass("style", style),
        pending && "is-pending",
      )}
      data-channel={effect}
      title={hint}
      aria-label={`${label} (${effectLabel})`}
      disabled={disabled}
      onClick={onClick}
    >
      {pending ? <span class="act-spinner" /> : <ButtonTypeIcon type={type} />}
      <span class="truncate" dir="auto">
        {label}
      </span>
      <span class="act-channel" aria-hidden="true">
        {glyph}
      </span>
    </button>
  );
}
