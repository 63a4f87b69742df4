import type { Action } from "../bridge";
import { Icon, type IconName } from "../components/Icon";
import { classes, variantClass } from "../lib/classes";
import { BUTTON_EFFECTS, buttonEffect } from "../lib/vocabulary";
import "./ActionButton.css";

const TYPE_ICONS = new Map<string, IconName>([
  ["done", "check"],
  ["snooze", "clock"],
  ["copy", "copy"],
  ["open_url", "external"],
  ["open_path", "folder"],
  ["request", "send"],
  ["emit", "bolt"],
]);

function ButtonTypeIcon({ type }: { type: string }) {
  const name = TYPE_ICONS.get(type);
  return name ? <Icon name={name} size={13} stroke={type === "done" ? 2.2 : undefined} /> : null;
}

type Props = {
  action: Action;
  pending: boolean;
  disabled: boolean;
  onClick: () => void;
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
      <span class="truncate">{label}</span>
      <span class="act-channel" aria-hidden="true">
        {glyph}
      </span>
    </button>
  );
}
