import type { ComponentChildren } from "preact";
import { classes } from "../lib/classes";
import { Icon, type IconName } from "./Icon";
import "./PanelCard.css";

type Props = {
  icon: IconName;
  title: string;
  class?: string;
  children: ComponentChildren;
};

/** A titled card whose children are stacked. */
export function PanelCard({ icon, title, class: extra, children }: Props) {
  return (
    <section class={classes("panel-card stack", extra)} aria-label={title}>
      <h3 class="panel-card-title">
        <Icon name={icon} size={15} />
        {title}
      </h3>
      {children}
    </section>
  );
}
