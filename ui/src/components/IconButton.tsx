import { classes } from "../lib/classes";
import type { NativeButtonProps } from "./Button";
import { Icon, type IconName } from "./Icon";
import "./IconButton.css";

type Props = NativeButtonProps & {
  icon: IconName;
  iconSize?: number;
  /** The tooltip. */
  title: string;
  /** The accessible name, where it must say more than the tooltip. */
  label?: string;
  tiny?: boolean;
  danger?: boolean;
};

export function IconButton(props: Props) {
  const { icon, iconSize, title, label, tiny, danger, class: extra, ...native } = props;
  return (
    <button
      type="button"
      class={classes("icon-btn", tiny && "tiny", danger && "danger", extra)}
      title={title}
      aria-label={label ?? title}
      {...native}
    >
      <Icon name={icon} size={iconSize ?? (tiny ? 14 : 16)} />
    </button>
  );
}
