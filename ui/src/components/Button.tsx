import type { ComponentProps } from "preact";
import { classes } from "../lib/classes";
import "./Button.css";
import { Icon, type IconName } from "./Icon";

type NativeProps = Omit<ComponentProps<"button">, "class" | "icon"> & { class?: string };

export type ButtonProps = NativeProps & {
  variant?: "primary" | "ghost" | "danger";
  small?: boolean;
  icon?: IconName;
};

export function Button({ variant, small, icon, class: extra, children, ...native }: ButtonProps) {
  return (
    <button type="button" class={classes("btn", small && "small", variant, extra)} {...native}>
      {icon && <Icon name={icon} size={small ? 13 : 14} stroke={2} />}
      {children}
    </button>
  );
}

type IconButtonProps = NativeProps & {
  icon: IconName;
  iconSize?: number;
  /** The tooltip. */
  title: string;
  /** The accessible name, where it must say more than the tooltip. */
  label?: string;
  tiny?: boolean;
  danger?: boolean;
};

export function IconButton(props: IconButtonProps) {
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
