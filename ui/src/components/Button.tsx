import type { ComponentProps } from "preact";
import { classes } from "../lib/classes";
import "./Button.css";
import { Icon, type IconName } from "./Icon";

export type NativeButtonProps = Omit<ComponentProps<"button">, "class" | "icon"> & {
  class?: string;
};

export type ButtonProps = NativeButtonProps & {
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
